#pragma once
// A command template with the macros its line takes replaced by the form's
// values, as the interpreter of each form of batch file must read them.

#include <string>

#include "app/batch_macros.h"
#include "platform/text/short_text.h"

struct ExpandedLine {
    std::string text;
    bool whole = true;   // false when the 255-character cut would take more than the description's end
};

// For DOS: upper-cased, each "%" of a value doubled, the line cut at 255
// characters.
ExpandedLine ExpandDosLine(const ShortText& commandTemplate, const MacroValues& values, BatchLineKind line);

// For a POSIX shell: as written, each value quoted for the place its macro
// stands in, never cut. The template was checked when the control file was
// read (CheckScriptTemplates); a macro where no quoting is sound stays as
// written.
ExpandedLine ExpandScriptLine(const ShortText& commandTemplate, const MacroValues& values, BatchLineKind line);
