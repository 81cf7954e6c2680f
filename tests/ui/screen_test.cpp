/*
 * Checks the drawing and scrolling calls cell by cell against a known page. The fixture lays a
 * pattern and keeps a snapshot of it; a test then makes its calls and looks at the page, mostly
 * through the list of changed cells. That list runs row by row from the top left, so expected
 * lists must stand in the same order. Tables of cases lay the pattern again for each case, and one
 * snapshot serves them all because the pattern is the same each time.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_probe.h"

namespace {

using Cells = std::vector<std::string>;

class Screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillPattern();
        before = TakeSnapshot();
    }
    // The pattern's attributes end at 23 (cell 1999 gives 1999 / 90 + 1), so 0x1E, which is 30,
    // shows a cell as changed even where the character written happens to match.
    static constexpr std::uint8_t Attr = 0x1E;
    Snapshot before;
};

// The character and attribute that the pattern put into a cell.
std::uint8_t PatternChar(const Snapshot& s, int col, int row) { return s[CellOffset(col, row)]; }
std::uint8_t PatternAttr(const Snapshot& s, int col, int row) { return s[CellOffset(col, row) + 1]; }

// The count passed is one less than the cells written, so 0 still writes a cell and a negative
// count writes none.
TEST_F(Screen, FillRunWritesNPlusOneCells)
{
    struct Case { const char* name; std::int16_t n; Cells cells; };
    const Case cases[] = {
        {"n = -1 writes nothing", -1, {}},
        {"n = 0 writes one cell", 0, {"40,7"}},
        {"n = 3 writes four cells", 3, {"40,7", "41,7", "42,7", "43,7"}},
        {"n = -5 writes nothing", -5, {}},
    };
    for (const Case& c : cases) {
        FillPattern();
        FillRun(40, 7, c.n, '*', Attr);
        EXPECT_EQ(ChangedCells(before), c.cells) << c.name;
        for (const std::string& cell : c.cells) {
            const int col = std::stoi(cell);
            EXPECT_EQ(CharAt(col, 7), '*') << c.name;
            EXPECT_EQ(AttrAt(col, 7), 0x1E) << c.name;
        }
    }
}

TEST_F(Screen, WriteAtContinuesOnTheNextRowAndDropsWhatLeavesThePage)
{
    struct Case { const char* name; std::int16_t col, row; const char* text; Cells cells; };
    // A position counts as row * 80 + column: 78,3 is cell 318, so the third letter lands on 320,
    // which is 0,4. Letters outside cells 0 .. 1999 are dropped and the rest still written: from
    // -3,0 only D and E show. At column 32766 the byte offset is 65532; cut to 16 bits it would
    // come round and put C and D at 0,0 and 1,0.
    const Case cases[] = {
        {"empty text", 10, 10, "", {}},
        {"inside one row", 10, 10, "ABC", {"10,10", "11,10", "12,10"}},
        {"column 78 wraps", 78, 3, "ABCDE", {"78,3", "79,3", "0,4", "1,4", "2,4"}},
        {"column 80 is the next row", 80, 3, "AB", {"0,4", "1,4"}},
        {"past the last cell", 77, 24, "ABCDE", {"77,24", "78,24", "79,24"}},
        {"before the first cell", -3, 0, "ABCDE", {"0,0", "1,0"}},
        {"negative column of row 1", -1, 1, "AB", {"79,0", "0,1"}},
        {"below the page", 0, 25, "ABC", {}},
        {"far right of the 16-bit range", 32766, 0, "ABCD", {}},
    };
    for (const Case& c : cases) {
        FillPattern();
        WriteAt(c.col, c.row, c.text, Attr);
        EXPECT_EQ(ChangedCells(before), c.cells) << c.name;
    }
    // The cases above tell only which cells changed; this tells that the letters keep their order
    // across the row's end.
    FillPattern();
    WriteAt(78, 3, "ABCDE", Attr);
    EXPECT_EQ(RowText(3, 78, 79), "AB");
    EXPECT_EQ(RowText(4, 0, 2), "CDE");
    EXPECT_TRUE(RowHasAttr(4, 0, 2, 0x1E));
}

TEST_F(Screen, FillRectIncludesBothCornersAndNothingWhenInverted)
{
    struct Case { const char* name; std::int16_t x1, y1, x2, y2; Cells cells; };
    const Case cases[] = {
        {"one cell", 5, 5, 5, 5, {"5,5"}},
        {"two by two", 5, 5, 6, 6, {"5,5", "6,5", "5,6", "6,6"}},
        {"x1 > x2", 6, 5, 5, 9, {}},
        {"y1 > y2", 5, 9, 9, 5, {}},
        {"below the page", 0, 25, 3, 30, {}},
    };
    for (const Case& c : cases) {
        FillPattern();
        FillRect(c.x1, c.y1, c.x2, c.y2, '#', Attr);
        EXPECT_EQ(ChangedCells(before), c.cells) << c.name;
    }
}

TEST_F(Screen, FillRectOverThePageClearsEveryCell)
{
    FillRect(0, 0, 79, 24, Blank, 0x80);
    for (int row = 0; row < ScreenRows; ++row) {
        EXPECT_EQ(RowText(row), std::string(80, ' ')) << "row " << row;
        EXPECT_TRUE(RowHasAttr(row, 0, 79, 0x80)) << "row " << row;
    }
}

TEST_F(Screen, ScrollsMoveTheBandAndKeepColumnX2)
{
    using Scroll = void (*)(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::uint8_t);
    // Each row of the band but the one left blank gets the row `from` away.
    struct Case { const char* name; Scroll scroll; int from; int blankRow; };
    // The band is columns 10 .. 19 of rows 5 .. 9: y2 belongs to it, x2 does not. Going up, row 5
    // gets row 6 and row 9 is blanked; going down, row 9 gets row 8 and row 5 is blanked.
    const Case cases[] = {
        {"up", ScrollUp, +1, 9},
        {"down", ScrollDown, -1, 5},
    };
    for (const Case& c : cases) {
        FillPattern();
        c.scroll(10, 5, 20, 9, Attr);
        for (int row = 5; row <= 9; ++row)
            for (int col = 10; col <= 19 && row != c.blankRow; ++col) {
                // The source comes from the snapshot because the band overlaps itself: a copy in
                // the wrong order would repeat one row through it.
                EXPECT_EQ(CharAt(col, row), PatternChar(before, col, row + c.from)) << c.name << " " << col << "," << row;
                EXPECT_EQ(AttrAt(col, row), PatternAttr(before, col, row + c.from)) << c.name << " " << col << "," << row;
            }
        EXPECT_EQ(RowText(c.blankRow, 10, 19), std::string(10, ' ')) << c.name;
        EXPECT_TRUE(RowHasAttr(c.blankRow, 10, 19, Attr)) << c.name;
        for (int row = 0; row < ScreenRows; ++row)
            for (int col = 0; col < ScreenCols; ++col)
                if (col < 10 || col > 19 || row < 5 || row > 9) {
                    EXPECT_EQ(CharAt(col, row), PatternChar(before, col, row)) << c.name << " " << col << "," << row;
                }
    }
}

TEST_F(Screen, ScrollOfOneRowOrNoColumnsOnlyBlanks)
{
    struct Case { const char* name; bool up; std::int16_t x1, y1, x2, y2; int blankRow; int cells; };
    // One row or inverted rows leave nothing to move, but the blanking still happens: up blanks
    // y2, down blanks y1. A width x2 - x1 of zero or less stops that too.
    const Case cases[] = {
        {"up over one row", true, 10, 5, 20, 5, 5, 10},
        {"down over one row", false, 10, 5, 20, 5, 5, 10},
        {"up with y2 < y1 blanks row y2", true, 10, 7, 20, 5, 5, 10},
        {"down with y2 < y1 blanks row y1", false, 10, 7, 20, 5, 7, 10},
        {"up with x1 = x2", true, 10, 5, 10, 9, 9, 0},
        {"down with x1 > x2", false, 12, 5, 10, 9, 5, 0},
    };
    for (const Case& c : cases) {
        FillPattern();
        if (c.up)
            ScrollUp(c.x1, c.y1, c.x2, c.y2, Attr);
        else
            ScrollDown(c.x1, c.y1, c.x2, c.y2, Attr);
        Cells expected;
        for (int col = c.x1; col < c.x1 + c.cells; ++col)
            expected.push_back(std::to_string(col) + "," + std::to_string(c.blankRow));
        EXPECT_EQ(ChangedCells(before), expected) << c.name;
    }
}

TEST_F(Screen, ScrollAtTheEdgesMovesOnlyCellsOnThePage)
{
    // Rows 23 .. 26 from column 70 for 20 cells: only row 24's first ten
    // cells have a source on the page; the rest of the band is off it.
    ScrollUp(70, 23, 90, 26, Attr);
    // Row 23 takes row 24. Row 24 stays as it was, since row 25 has nothing to give, and the row
    // to blank, 26, is off the page.
    EXPECT_EQ(ChangedCells(before).size(), 10u);
    for (int col = 70; col <= 79; ++col)
        EXPECT_EQ(CharAt(col, 23), PatternChar(before, col, 24)) << col;

    FillPattern();
    ScrollDown(0, -2, 80, 1, Attr);
    // Only row 1 changes, by taking row 0; row 0 has no source above it, and the row to blank is
    // -2.
    EXPECT_EQ(ChangedCells(before).size(), 80u);
    for (int col = 0; col <= 79; ++col)
        EXPECT_EQ(CharAt(col, 1), PatternChar(before, col, 0)) << col;
}

TEST_F(Screen, AttributeOperationsKeepTheCharacters)
{
    // Here x2 is included, unlike in the scrolls, so three columns by two rows make six cells.
    FillAttrRect(10, 10, 12, 11, 0xA0);
    EXPECT_EQ(ChangedCells(before), (Cells{"10,10", "11,10", "12,10", "10,11", "11,11", "12,11"}));
    for (int row = 10; row <= 11; ++row)
        for (int col = 10; col <= 12; ++col) {
            EXPECT_EQ(CharAt(col, row), PatternChar(before, col, row)) << col << "," << row;
            EXPECT_EQ(AttrAt(col, row), 0xA0) << col << "," << row;
        }
}

TEST_F(Screen, EachCallWritesTheAttributeItIsGiven)
{
    PutChar(1, 1, 'x', 0x4E);
    WriteAt(5, 5, "text", 0x70);
    ScrollUp(20, 0, 30, 4, 0x17);
    ScrollDown(40, 0, 50, 4, 0x2F);
    EXPECT_EQ(AttrAt(1, 1), 0x4E);
    EXPECT_TRUE(RowHasAttr(5, 5, 8, 0x70));
    EXPECT_TRUE(RowHasAttr(4, 20, 29, 0x17)) << "the row a scroll up leaves";
    EXPECT_TRUE(RowHasAttr(0, 40, 49, 0x2F)) << "the row a scroll down leaves";
}

TEST_F(Screen, CellsOffThePageReadAsZero)
{
    // The cell's number decides, not its column: 80,24 is cell 2000 and off the page, while 80,0
    // is cell 80, the same as 0,1. The pattern holds no zero byte, so a 0 cannot come from a cell.
    EXPECT_EQ(CharAt(0, 25), 0);
    EXPECT_EQ(AttrAt(0, -1), 0);
    EXPECT_EQ(CharAt(-1, 0), 0);
    EXPECT_EQ(CharAt(80, 24), 0);
    EXPECT_EQ(CharAt(80, 0), PatternChar(before, 0, 1));
}

} // namespace
