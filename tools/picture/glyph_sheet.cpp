/*
 * Lays the shell font out as a grid, copying each loaded glyph pixel by pixel onto a black image.
 */
#include "picture/glyph_sheet.h"

#include "picture/shell_font.h"

namespace {

constexpr Rgb Lit = {0xFF, 0xFF, 0xFF};

void DrawGlyph(Image& sheet, int code)
{
    // Code 200 has column 8 and row 12, so its corner is at (64, 192).
    const int left = GlyphWidth * (code % SheetColumns);
    const int top = GlyphHeight * (code / SheetColumns);
    for (int y = 0; y < GlyphHeight; ++y)
        for (int x = 0; x < GlyphWidth; ++x)
            if (GlyphPixelLit(code, x, y))
                SetPixel(sheet, left + x, top + y, Lit);
}

} // namespace

Image GlyphSheet()
{
    Image sheet = BlankImage(GlyphWidth * SheetColumns, GlyphHeight * (GlyphCount / SheetColumns));
    for (int code = 0; code < LoadedGlyphs; ++code)
        DrawGlyph(sheet, code);
    return sheet;
}
