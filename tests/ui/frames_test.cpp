/*
 * Draws boxes, panels, buttons and a lone shadow on the text page and reads the cells back through
 * the screen probe. The fixture clears the page before a test, the table tests clear it again for
 * each case, and the page edge test lays a pattern over it instead. ExpectShadow holds the shadow
 * rule shared by the box, shadow and panel tests; it needs blanks around the window to see where
 * the shadow stops.
 */
#include "ui/frames.h"

#include <gtest/gtest.h>

#include <string>

#include "screen_probe.h"

namespace {

constexpr std::uint8_t LowerHalf = 220;
constexpr std::uint8_t Full = 219;
constexpr std::uint8_t UpperHalf = 223;

class Frames : public ::testing::Test {
protected:
    void SetUp() override { ClearPage(0x80); }
};

// Checks the three figures of the shadow of a window over x1..x2, y1..y2.
void ExpectShadow(const char* name, int x1, int y1, int x2, int y2, std::uint8_t attr)
{
    // The shadow is the window's shape moved one cell right and down: for 20..58, 8..15 it shows
    // in column 59 from row 8 and in row 16 from column 21 to 59.
    EXPECT_EQ(CharAt(x2 + 1, y1), LowerHalf) << name;
    EXPECT_EQ(AttrAt(x2 + 1, y1), attr) << name;
    for (int row = y1 + 1; row <= y2; ++row) {
        EXPECT_EQ(CharAt(x2 + 1, row), Full) << name << " row " << row;
        EXPECT_EQ(AttrAt(x2 + 1, row), attr) << name << " row " << row;
    }
    EXPECT_EQ(RowText(y2 + 1, x1 + 1, x2 + 1), std::string(x2 - x1 + 1, char(UpperHalf))) << name;
    EXPECT_TRUE(RowHasAttr(y2 + 1, x1 + 1, x2 + 1, attr)) << name;
    EXPECT_EQ(CharAt(x1, y2 + 1), ' ') << name << ": the bottom row starts one column right";
    // Column x2 + 2 and row y1 - 1 are read here, so a window passed in must keep both on the
    // page; an x2 of 77 just does, with column 79.
    EXPECT_EQ(CharAt(x2 + 2, y2 + 1), ' ') << name << ": and ends one column beyond";
    EXPECT_EQ(CharAt(x2 + 1, y1 - 1), ' ') << name;
}

TEST_F(Frames, BoxIsFilledAndShadowed)
{
    DrawBox(20, 8, 58, 15, 0x4E, 0x70);
    for (int row = 8; row <= 15; ++row) {
        EXPECT_EQ(RowText(row, 20, 58), std::string(39, ' ')) << row;
        EXPECT_TRUE(RowHasAttr(row, 20, 58, 0x4E)) << row;
    }
    EXPECT_TRUE(RowHasAttr(16, 20, 20, 0x80));
    ExpectShadow("notice box", 20, 8, 58, 15, 0x70);
}

TEST_F(Frames, ShadowAloneTakesTheShadowAttr)
{
    DrawShadow(3, 4, 19, 17, 0x70);
    ExpectShadow("area picker", 3, 4, 19, 17, 0x70);
}

TEST_F(Frames, PanelTitleIsCentredOneColumnRightOfHalfway)
{
    // The start is x1 + 1 + (x2 - x1 - length) / 2 rounded down: FILE PATH in 26..77 gives 27 + 42
    // / 2 = 48. Six characters in 10..15 give 11 - 1 = 10, as -1 / 2 has to come out as -1 there.
    struct Case { const char* name; int x1, x2; const char* title; int start; };
    const Case cases[] = {
        {"FILE PATH", 26, 77, "FILE PATH", 48},
        {"odd room rounds down", 0, 10, "A", 5},
        {"exactly x2 - x1 characters", 10, 15, "ABCDE", 11},
        {"one longer than the room", 10, 15, "ABCDEF", 10},
    };
    for (const Case& c : cases) {
        ClearPage(0x80);
        DrawPanel(c.x1, 1, c.x2, 4, c.title, 0x1E, 0x70, 0x80);
        const std::string title = c.title;
        const int width = c.x2 - c.x1 + 1;
        std::string expected(width, ' ');
        expected.replace(c.start - c.x1, title.size(), title);
        EXPECT_EQ(RowText(1, c.x1, c.x2), expected) << c.name;
        EXPECT_TRUE(RowHasAttr(1, c.x1, c.x2, 0x1E)) << c.name;
        EXPECT_EQ(CharAt(c.x2 + 1, 1), LowerHalf) << c.name << ": the title stays off the shadow";
    }
}

TEST_F(Frames, PanelWithEmptyTitleHasABlankTitleRow)
{
    DrawPanel(26, 1, 77, 4, "", 0x1E, 0x70, 0x80);
    EXPECT_EQ(RowText(1, 26, 77), std::string(52, ' '));
    EXPECT_TRUE(RowHasAttr(1, 26, 77, 0x1E));
    EXPECT_TRUE(RowHasAttr(1, 25, 25, 0x80));
}

TEST_F(Frames, PanelBodyAndShadow)
{
    DrawPanel(26, 1, 77, 4, "FILE PATH", 0x1E, 0x70, 0x80);
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(RowText(row, 26, 77), std::string(52, ' ')) << row;
        EXPECT_TRUE(RowHasAttr(row, 26, 77, 0x70)) << row;
    }
    // The shadow attribute equals the one the page was cleared to, so here the block characters
    // are what shows the shadow.
    ExpectShadow("file path panel", 26, 1, 77, 4, 0x80);
}

TEST_F(Frames, ButtonTextPlacement)
{
    // Centred as a panel title is: OK in 24..54 starts at 25 + 28 / 2 = 39.
    struct Case { const char* name; int x1, x2; const char* text; int start; };
    const Case cases[] = {
        {"OK", 24, 54, "OK", 39},
        {"YES", 16, 36, "YES", 25},
        {"NO", 42, 62, "NO", 52},
    };
    for (const Case& c : cases) {
        // The page takes an attribute other than the shadow's 0x40, so the checks on row 14 can
        // tell where the shadow begins and ends.
        ClearPage(0x4E);
        DrawButton(c.x1, c.x2, 13, c.text, 0xB0, 0x40);
        const std::string text = c.text;
        std::string expected(c.x2 - c.x1 + 1, ' ');
        expected.replace(c.start - c.x1, text.size(), text);
        EXPECT_EQ(RowText(13, c.x1, c.x2), expected) << c.name;
        EXPECT_TRUE(RowHasAttr(13, c.x1, c.x2, 0xB0)) << c.name;
        EXPECT_EQ(CharAt(c.x2 + 1, 13), LowerHalf) << c.name;
        EXPECT_EQ(AttrAt(c.x2 + 1, 13), 0x40) << c.name;
        EXPECT_EQ(RowText(14, c.x1 + 1, c.x2 + 1), std::string(c.x2 - c.x1 + 1, char(UpperHalf)))
            << c.name;
        EXPECT_TRUE(RowHasAttr(14, c.x1 + 1, c.x2 + 1, 0x40)) << c.name;
        EXPECT_TRUE(RowHasAttr(14, c.x1, c.x1, 0x4E)) << c.name;
        EXPECT_TRUE(RowHasAttr(14, c.x2 + 2, c.x2 + 2, 0x4E)) << c.name;
    }
}

TEST_F(Frames, FramesAtThePageEdgeWriteNothingOffIt)
{
    FillPattern();
    const Snapshot before = TakeSnapshot();
    DrawPanel(70, 22, 79, 24, "A TITLE LONGER THAN ROOM", 0x1E, 0x70, 0x80);
    // The button covers the panel's last row, and its own shadow would fall on column 80 and row
    // 25, both off the page.
    DrawButton(70, 79, 24, "OK", 0xB0, 0x40);
    EXPECT_EQ(RowText(24, 70, 79), std::string(4, ' ') + "OK" + std::string(4, ' '));
    EXPECT_EQ(CharAt(0, 0), before[0]) << "the shadow past the last cell is dropped";
}

} // namespace
