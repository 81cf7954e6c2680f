#pragma once
// Writes the batch file of the hatch: the Copy, Put and Fix lines, each a
// command template with the form's values put in for its macros. A DOS batch
// file names the file, the echo's directory and the echo by their DOS
// values; a POSIX shell script by their host values, each quoted for the
// place its macro stands in.

#include <string>

#include "app/batch_macros.h"
#include "config/shell_config.h"
#include "platform/text/short_text.h"

struct ExpandedLine {
    std::string text;
    bool whole = true;   // false when the 255-character cut would take more than the description's end
};

// The template with the macros that the line takes replaced by the values:
// for DOS upper-cased, each "%" of a value doubled and the line cut at 255
// characters; for a POSIX shell as written, each value quoted for the place
// its macro stands in, never cut. A script's template was checked when the
// control file was read (CheckScriptTemplates); a macro where no quoting is
// sound stays as written.
ExpandedLine ExpandMacros(const ShortText& commandTemplate, const MacroValues& values, BatchLineKind line,
                          BatchShell shell = BatchShell::Dos);

// Writes the batch file from the form's values, only when every line is
// whole; else writes nothing and gives the name of the first line that the
// cut would change ("Copy", "Put" or "Fix"). Empty when written.
ShortText WriteBatchFile();
