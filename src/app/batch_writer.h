#pragma once
// Writes the batch file of the hatch: the Copy, Put and Fix lines, each a
// command template with the form's values put in for its macros.

#include "platform/text/short_text.h"

// What the macros are replaced by.
struct MacroValues {
    ShortText FullPath;      // the file's directory, with its closing "\"
    ShortText EchoPath;
    ShortText FileName;      // name and extension
    ShortText Description;   // as one word of its command
    ShortText FileEcho;
};

struct ExpandedLine {
    ShortText text;
    bool whole = true;   // false when the 255-character cut would take more than the description's end
};

// The template upper-cased with its macros replaced by the values.
ExpandedLine ExpandMacros(const ShortText& commandTemplate, const MacroValues& values, bool withDescription,
                          bool withFileEcho);

// Writes the batch file from the form's values, only when every line is
// whole; else writes nothing and gives the name of the first line that the
// cut would change ("Copy", "Put" or "Fix"). Empty when written.
ShortText WriteBatchFile();
