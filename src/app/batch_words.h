#pragma once
// A value as the command interpreter of the batch file reads it back as
// that very value: for DOS, a "%" written "%%"; for a POSIX shell, one
// single-quoted word, a "'" in it written '\'' , so that no value can add a
// command, a redirection or a word.

#include <string>
#include <string_view>

std::string DosBatchText(std::string_view value);
std::string ShellWord(std::string_view value);
