#pragma once
// The command line: "--help" and "--version" are answered on standard output
// before the run starts, so neither touches the terminal, the drives or the
// control file; every other argument is ignored.

#include <optional>

// The exit status once an argument has been answered; nothing when the run
// goes on as usual.
std::optional<int> AnswerCommandLine(int argc, const char* const argv[]);
