#pragma once
// The macros of the command templates: what each is replaced by and which
// lines take it, one row a macro. A macro is found in either case, among
// the template's own characters, and never as the start of a longer
// macro's name.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/batch_line.h"
#include "app/macro_values.h"


enum class BatchLineKind : std::uint8_t { Copy, Put, Fix };

// Whether a line takes a macro: never, always, or only when the value is
// not empty; a macro not taken stays in the line as written.
enum class Takes : std::uint8_t { Never, Always, WhenNotEmpty };

struct Macro {
    std::string_view name;   // upper case
    std::string MacroValues::*value;
    Takes copy, put, fix;
    LineSource source;       // the description is the one value a DOS line's cut may shorten
};

// In the order the macros are replaced in a line.
extern const std::span<const Macro> Macros;

// Whether the line takes the macro for these values. A script writes an
// empty value as an empty word (emptyIsAWord), so there only a line that
// never takes the macro leaves it as written.
bool LineTakes(const Macro& macro, BatchLineKind line, const MacroValues& values, bool emptyIsAWord);

// Where the first occurrence of the macro begins among the template's own
// characters of the line; npos when there is none.
std::size_t FindMacro(const BatchLine& line, const Macro& macro);

struct MacroUse {
    const Macro* macro;
    std::size_t at;   // where it begins in the template
};

// The first occurrence of each macro that the line takes in a script's
// template, from the last to the first, so that each can be replaced in
// turn without moving the others.
std::vector<MacroUse> ScriptMacroUses(std::string_view commandTemplate, BatchLineKind line);
