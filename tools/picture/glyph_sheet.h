#pragma once
// The whole shell font on one sheet for review: 16 glyphs a row, 16 rows,
// no gaps (128 x 256 pixels); the glyph of code c stands at x = 8 (c mod 16),
// y = 16 (c div 16), lit pixels white on black. Code 255 is never loaded
// and stays blank.

#include "picture/image.h"

constexpr int SheetColumns = 16;

Image GlyphSheet();
