#pragma once
// Writes the batch file of the hatch: the Copy, Put and Fix lines, each a
// command template with the form's values put in for its macros. A DOS batch
// file names the file, the echo's directory and the echo by their DOS
// values; a POSIX shell script by their host values, each one quoted word.

#include <string>

#include "config/shell_config.h"
#include "platform/host/held_files.h"
#include "platform/text/short_text.h"

// What the macros are replaced by, before they are written for the shell.
struct MacroValues {
    std::string FullPath;      // the file's directory, with its closing "\" (or "/")
    std::string EchoPath;
    std::string FileName;      // name and extension
    std::string Description;
    std::string FileEcho;
};

struct ExpandedLine {
    std::string text;
    bool whole = true;   // false when the 255-character cut would take more than the description's end
};

// The template with its macros replaced by the values: for DOS upper-cased,
// each "%" of a value doubled and the line cut at 255 characters; for a
// POSIX shell as written, each value one single-quoted word, never cut.
ExpandedLine ExpandMacros(const ShortText& commandTemplate, const MacroValues& values, bool withDescription,
                          bool withFileEcho, BatchShell shell = BatchShell::Dos);

// Writes the batch file from the form's values, only when every line is
// whole; else writes nothing and gives the name of the first line that the
// cut would change ("Copy", "Put" or "Fix"). Empty when written. The held
// files wait for it in kelmopad's own directory beside it, which @FULLPATH
// names; the run stops as a failed checked operation does when they cannot.
ShortText WriteBatchFile(const HeldFiles& held);
