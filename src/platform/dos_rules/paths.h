#pragma once
// DOS path texts: the limits DOS keeps to, and the splitting of a path into
// directory, name and extension. Plain functions over texts.

#include <cstddef>
#include <string_view>

#include "platform/text/short_text.h"

// The characters of a name before its dot, and those of its extension
// (without the dot).
constexpr std::size_t DosBaseLength = 8;
constexpr std::size_t DosExtLength = 3;
// The extension as a path's split keeps it, with its dot; and a whole name.
constexpr std::size_t DosExtWithDot = DosExtLength + 1;
constexpr std::size_t DosNameLength = DosBaseLength + DosExtWithDot;
// The directory part of a path (through its last separator or colon), and
// the whole path.
constexpr std::size_t LongestDirPart = 67;
constexpr std::size_t LongestPath = 79;

// 3 when the directory part is longer than 67 characters or the whole text
// longer than 79; else 0.
int CheckPathLimits(std::string_view text);

struct PathParts {
    ShortText Dir;    // through the last "\" or ":", 67 characters kept
    ShortText Name;   // up to the first "." after it, 8 kept
    ShortText Ext;    // from that dot on, 4 kept (the dot and three)
};
PathParts SplitPath(ShortText path);
