#pragma once
// The system's own character set as the pictures draw it (a terminal shows
// each code as the character nearest to its glyph): 256 glyphs of 8 x 16
// pixels. Glyph c takes bytes 16 c to 16 c + 15, top row first, one
// byte a row with the most significant bit as the leftmost pixel. Only
// glyphs 0-254 are ever loaded; code 255 keeps the adapter's own glyph.

#include <cstdint>

constexpr int GlyphWidth = 8;
constexpr int GlyphHeight = 16;
constexpr int GlyphCount = 256;
constexpr int LoadedGlyphs = 255;

extern const std::uint8_t ShellFont[4096];

static_assert(GlyphCount * GlyphHeight == 4096);

// True where the glyph of the code has pixel (x, y) lit, x from the left.
inline bool GlyphPixelLit(int code, int x, int y)
{
    return (ShellFont[code * GlyphHeight + y] & (0x80 >> x)) != 0;
}
