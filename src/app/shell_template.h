#pragma once
// A command template read as a POSIX shell reads it (dash and bash alike),
// so that each macro's value is written for the place the macro stands in:
// unquoted, inside '...' or inside "...", as plain or inside a command
// substitution "$(...)". Wherever else a value could become code (right
// after a backslash or a "$", inside "${...}", arithmetic, backquotes,
// bash's $'...' and $"...", [[ ... ]], an array's subscript, a comment) no
// quoting is sound, and a macro there refuses the template; so does a
// template that the shells read differently, leaves a quote or a
// substitution open, or starts a here-document, whose body would be the
// script's next lines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ShellPlace : std::uint8_t {
    Word,             // unquoted
    SingleQuoted,
    DoubleQuoted,
    AfterBackslash,   // no place for a value from here on
    AfterDollar,
    Parameter,
    Arithmetic,
    Backquotes,
    DollarQuotes,
    TestCommand,
    Subscript,
    Comment,
};

struct ShellTemplate {
    const char* fault = nullptr;      // why the template makes no sound line; nullptr when it does
    std::vector<ShellPlace> places;   // one for each character of the template
};

ShellTemplate ReadShellTemplate(std::string_view text);

// Where the place stands, for the error that refuses a macro there;
// nullptr for a place that takes a value.
const char* UnquotablePlace(ShellPlace place);

// The value as the shell reads it back exactly, in that place: unquoted one
// single-quoted word ("'" written '\''); inside '...' or "..." the quote
// closed, that word, the quote opened again. Backslashes inside "..." would
// not do: a value's first letters would lengthen the name of a parameter
// that stands before it ("$HOME@filename").
std::string ShellText(std::string_view value, ShellPlace place);
