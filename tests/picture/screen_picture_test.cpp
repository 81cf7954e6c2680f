/*
 * Checks the drawing of text screens from single colours up to whole cells, then the glyph sheet
 * and the PNG reader and writer. The screen tests fill a local buffer with pairs of code and
 * attribute bytes, render it and read pixels back, so they share no screen state with each other.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "picture/glyph_sheet.h"
#include "picture/png_file.h"
#include "picture/screen_picture.h"
#include "picture/shell_font.h"
#include "platform/console/screen_memory.h"

namespace {

TEST(ScreenPicture, TheSixteenTextColours)
{
    // Indexed by the four-bit colour number. Colours 8 to 15 are 0 to 7 with 0x55 added to each
    // channel; brown, number 6, breaks the pattern with green 0x55 instead of 0xAA.
    const Rgb expected[16] = {
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(TextColour(i), expected[i]) << "colour " << i;
}

// The high four bits of attr are the background and the low four the glyph's colour: 0x1E is
// yellow (14) on blue (1). Pixel x runs from 0 to 7 and y from 0 to 15.
struct CellCase {
    const char* name;
    int col, row;
    std::uint8_t code, attr;
    int x, y;          // pixel inside the cell
    Rgb expected;
};

// 'A' has row 2 lit from pixel 2 to 6 and row 3 dark from 2 to 5.
const CellCase kCells[] = {
    {"full block in yellow on blue", 3, 2, 219, 0x1E, 0, 0, {0xFF, 0xFF, 0x55}},
    {"full block's last pixel", 3, 2, 219, 0x1E, 7, 15, {0xFF, 0xFF, 0x55}},
    {"blank on the desktop is dark grey", 0, 0, ' ', 0x80, 4, 8, {0x55, 0x55, 0x55}},
    {"bright white background (bit 7)", 79, 24, 'A', 0xF8, 0, 0, {0xFF, 0xFF, 0xFF}},
    {"dark grey letter on it", 79, 24, 'A', 0xF8, 2, 2, {0x55, 0x55, 0x55}},
    {"inside the letter is background", 79, 24, 'A', 0xF8, 3, 3, {0xFF, 0xFF, 0xFF}},
    {"lower half block shows its top in the background", 40, 12, 220, 0x40, 3, 6, {0xAA, 0x00, 0x00}},
    {"lower half block in black below", 40, 12, 220, 0x40, 3, 7, {0x00, 0x00, 0x00}},
    {"brown is not dark yellow", 1, 0, 219, 0x06, 0, 0, {0xAA, 0x55, 0x00}},
};

TEST(ScreenPicture, DrawsEachCellWithItsGlyphAndColours)
{
    for (const CellCase& c : kCells) {
        std::uint8_t cells[ScreenCells * CellBytes] = {};
        cells[CellOffset(c.col, c.row)] = c.code;
        cells[CellOffset(c.col, c.row) + 1] = c.attr;
        const Image image = RenderScreen(cells);
        // 80 columns of 8 pixels and 25 rows of 16. A wrong size ends the test before a pixel is
        // read.
        ASSERT_EQ(image.width, 640);
        ASSERT_EQ(image.height, 400);
        // Cell 40,12 with inner pixel 3,7 is picture pixel 323,199.
        EXPECT_EQ(PixelAt(image, c.col * 8 + c.x, c.row * 16 + c.y), c.expected) << c.name;
    }
}

TEST(ScreenPicture, TouchesOnlyTheCellItDraws)
{
    // Zeroed cells are black on black, so whatever glyph code 0 has, the neighbours must come out
    // black.
    std::uint8_t cells[ScreenCells * CellBytes] = {};
    cells[CellOffset(10, 5)] = 219;
    cells[CellOffset(10, 5) + 1] = 0x0F;
    const Image image = RenderScreen(cells);
    const Rgb black = TextColour(0);
    const Rgb white = TextColour(15);
    // Covers the cell and a border one pixel wide, x 79 to 88 and y 79 to 96, so a spill over any
    // edge shows.
    for (int y = 16 * 5 - 1; y <= 16 * 6; ++y)
        for (int x = 8 * 10 - 1; x <= 8 * 11; ++x) {
            const bool inside = x >= 80 && x < 88 && y >= 80 && y < 96;
            EXPECT_EQ(PixelAt(image, x, y), inside ? white : black) << "pixel " << x << "," << y;
        }
}

TEST(GlyphSheet, HoldsEveryLoadedGlyphInItsPlace)
{
    const Image sheet = GlyphSheet();
    ASSERT_EQ(sheet.width, 128);
    ASSERT_EQ(sheet.height, 256);
    const Rgb white = {0xFF, 0xFF, 0xFF};
    const Rgb black = {0, 0, 0};
    for (int code = 0; code < GlyphCount; ++code)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                // Codes from LoadedGlyphs on must be blank in the sheet; testing the code first
                // keeps GlyphPixelLit from being asked about them.
                const bool lit = code < LoadedGlyphs && GlyphPixelLit(code, x, y);
                // Sixteen glyphs to a row: code 65 starts at pixel 8,64.
                EXPECT_EQ(PixelAt(sheet, 8 * (code % 16) + x, 16 * (code / 16) + y), lit ? white : black)
                    << "code " << code << " pixel " << x << "," << y;
            }
}

TEST(PngFile, ReadsBackWhatItWrote)
{
    // Unequal sides and three different channel values make swapped axes or channels show up.
    Image image = BlankImage(3, 2);
    SetPixel(image, 0, 0, {1, 2, 3});
    SetPixel(image, 2, 1, {0xFF, 0x80, 0x00});
    const std::string path = ::testing::TempDir() + "kelmo_png_round_trip.png";
    ASSERT_TRUE(WritePng(image, path));
    EXPECT_EQ(ReadPng(path), image);
    std::remove(path.c_str());
}

TEST(PngFile, MissingOrForeignFilesReadAsNoPicture)
{
    const std::string missing = ::testing::TempDir() + "kelmo_no_such_picture.png";
    // DescribeDifference relies on this zero width to tell that there is no reference.
    EXPECT_EQ(ReadPng(missing).width, 0);

    const std::string foreign = ::testing::TempDir() + "kelmo_not_a_picture.png";
    std::FILE* file = std::fopen(foreign.c_str(), "wb");
    // Has to stop the test, since the writes below need an open file.
    ASSERT_NE(file, nullptr);
    std::fputs("GIF89a, not a PNG", file);
    std::fclose(file);
    EXPECT_EQ(ReadPng(foreign).width, 0);
    std::remove(foreign.c_str());
}

TEST(PngFile, WritingWhereNoFileCanBeMadeFails)
{
    // The directory does not exist, and the failure must come back as false.
    EXPECT_FALSE(WritePng(BlankImage(1, 1), "/nonexistent-dir/picture.png"));
}

} // namespace
