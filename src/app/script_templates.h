#pragma once
// The templates of a script (BAT_SHELL SH), checked once the whole control
// file is read: one that cannot make a sound line for the shell refuses the
// control file, naming the template's line.

#include "config/control_file.h"

// Read when every template can; else TemplateRefused with the line and why,
// for the template of the file that comes first.
ControlFileOutcome CheckScriptTemplates(const ShellConfig& config);
