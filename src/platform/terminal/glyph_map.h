#pragma once
// What each character code of the text page looks like in the terminal:
// the Unicode character nearest to its glyph, as UTF-8, or a plain ASCII
// stand-in where the terminal's locale cannot show more.

#include <cstdint>
#include <string_view>

// The character set in use: the system's own, or the adapter's code page 866.
enum class CharSet { Rom, Shell };

std::string_view GlyphFor(std::uint8_t code, CharSet set, bool utf8);
