#pragma once
// Host names and paths on the text screen: the host's bytes decoded in the
// locale's encoding (UTF-8 where the locale is, else ASCII), each character
// one cell of the code page. A character the code page lacks, a control
// character and a byte that does not decode are each shown as the one
// stand-in; a text cut to fewer cells ends in the cut mark.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/short_text.h"

constexpr char StandInCell = static_cast<char>(0xFE);   // the small square
constexpr char CutMarkCell = 26;                        // the right arrow

// One cell and the number of host bytes it stands for.
struct HostCell {
    char cell;
    std::uint8_t bytes;
};

// In the locale's encoding, and in UTF-8 or not, as utf8 says.
std::vector<HostCell> HostCells(std::string_view host);
std::vector<HostCell> HostCellsOf(std::string_view host, bool utf8);

// The text in cells, cut to width cells: the first width - 1 of a longer one
// and the cut mark.
ShortText HostCellsCut(std::string_view host, int width);
ShortText HostCellsCutOf(std::string_view host, int width, bool utf8);

// The host bytes of a character of the code page, typed at the keyboard, in
// the locale's encoding.
std::string HostBytesOfChar(char c);
