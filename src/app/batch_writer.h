#pragma once
// Writes the batch file of the hatch: the Copy, Put and Fix lines, each a
// command template with the form's values put in for its macros. A DOS batch
// file names the file, the echo's directory and the echo by their DOS
// values; a POSIX shell script by their host values, each quoted for its place.

#include <string>

#include "app/batch_form.h"
#include "app/form_state.h"
#include "config/shell_config.h"
#include "app/line_expansion.h"
#include "platform/host/held_files.h"
#include "platform/text/short_text.h"

// The template with the macros that the line takes replaced by the values,
// as the form's batch file reads them (line_expansion.h).
ExpandedLine ExpandMacros(const ShortText& commandTemplate, const MacroValues& values, BatchLineKind line,
                          const BatchForm& form = DosBatchForm());

// Writes the batch file from the form's values, only when every line is
// whole; else writes nothing and gives the name of the first line that the
// cut would change ("Copy", "Put" or "Fix"). Empty when written. The held
// files wait for it in kelmopad's own directory beside it, which @FULLPATH
// names; the run stops as a failed checked operation does when they cannot.
ShortText WriteBatchFile(const ShellConfig& config, const FormState& state, const BatchForm& form,
                         const HeldFiles& held);
