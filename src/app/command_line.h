#pragma once
// The command line, answered before the run starts, so that none of it
// touches the terminal, the drives or the control file: "--help" (or "-h")
// and "--version" (or "-V") on standard output; an unknown option, an option
// without its value or given twice, or any other argument is a usage error
// on standard error, status 2. Options are taken in their order, and an
// argument that is no option counts only once every option was read.

#include <optional>
#include <string>

struct CommandLine {
    std::optional<int> answered;   // the exit status once the command line was answered
    bool check = false;            // --check: the setup is checked, no form is shown
    std::string controlFile;       // -c FILE, a host path; empty: KELMOPAD.CTL of the current directory
};

CommandLine ReadCommandLine(int argc, const char* const argv[]);
