#pragma once
// The command line, answered before the run starts, so that none of it
// touches the terminal, the drives or the control file: "--help" (or "-h")
// and "--version" (or "-V") on standard output; an unknown option or any
// other argument is a usage error on standard error, status 2. Options are
// taken in their order, and an argument that is no option counts only once
// every option was read.

#include <optional>

// The exit status once the command line has been answered; nothing when
// the run goes on as usual.
std::optional<int> AnswerCommandLine(int argc, const char* const argv[]);
