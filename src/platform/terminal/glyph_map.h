#pragma once
// What each character code of the text page looks like in the terminal:
// the Unicode character nearest to its glyph, as UTF-8. Where the
// terminal's locale shows only ASCII, the nearest it can draw: a block as a
// blank in the colour of its painted part, a line through the terminal's
// line-drawing set (named by the VT100 letters that terminfo's acsc
// translates), and any other glyph as an ASCII stand-in, which also serves
// a line where the terminal has no line-drawing set.

#include <cstdint>
#include <string_view>

// The character set in use: the system's own, or the adapter's code page 866.
enum class CharSet { Rom, Shell };

std::string_view GlyphFor(std::uint8_t code, CharSet set, bool utf8);

// Outside UTF-8: a block glyph (full, half or dark shade), drawn as a blank
// whose background is the cell's foreground colour.
bool IsBlockGlyph(std::uint8_t code);

// Outside UTF-8: the VT100 line-drawing letter ('q' a horizontal line, 'l'
// an upper left corner, ...) of a line, shade or sign glyph; 0 for none.
// Double lines are drawn single, the nearest the set holds.
char LineDrawingLetter(std::uint8_t code, CharSet set);
