/*
 * Turns a text page into an image: each cell's attribute picks two palette colours, and the font
 * decides which one each pixel gets.
 */
#include "picture/screen_picture.h"

#include "picture/shell_font.h"
#include "platform/console/screen_memory.h"

namespace {

constexpr Rgb TextColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

void DrawCell(Image& image, int col, int row, std::uint8_t code, std::uint8_t attr)
{
    // Attribute 0x1E gives foreground 14, yellow, on background 1, blue. Bit 7 stays in the
    // background index, so 0x9E gives background 9, a bright blue.
    const Rgb foreground = TextColour(attr & 0x0F);
    const Rgb background = TextColour(attr >> 4);
    for (int y = 0; y < CellHeight; ++y)
        for (int x = 0; x < CellWidth; ++x) {
            const Rgb colour = GlyphPixelLit(code, x, y) ? foreground : background;
            SetPixel(image, col * CellWidth + x, row * CellHeight + y, colour);
        }
}

} // namespace

Rgb TextColour(int index)
{
    // The mask keeps any index within the table's 16 entries.
    return TextColours[index & 0x0F];
}

// The caller must supply a full page of cells, since every row and column is read.
Image RenderScreen(const std::uint8_t* cells)
{
    Image image = BlankImage(ScreenCols * CellWidth, ScreenRows * CellHeight);
    for (int row = 0; row < ScreenRows; ++row)
        for (int col = 0; col < ScreenCols; ++col) {
            const std::uint8_t* cell = cells + CellOffset(col, row);
            DrawCell(image, col, row, cell[0], cell[1]);
        }
    return image;
}
