#pragma once
// What the macros of the command templates are replaced by, before they are
// written as words of their line.

#include <string>

#include "app/form_state.h"

struct MacroValues {
    std::string FullPath;      // the file's directory, with its closing "\" (or "/")
    std::string EchoPath;
    std::string FileName;      // name and extension
    std::string Description;
    std::string FileEcho;
};

// The values of the form for a DOS batch file: its DOS paths and texts in
// the code page; for the host's shell: host paths and texts in the
// locale's encoding.
MacroValues DosMacroValues(const FormState& state);
MacroValues HostMacroValues(const FormState& state);
