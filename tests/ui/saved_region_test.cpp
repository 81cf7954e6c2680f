/*
 * Saves parts of the page, draws over them, restores them and compares the result with the pattern
 * the fixture laid down. A region takes columns x1 to x2 - 1 but rows y1 to y2, the last one
 * included. SaveRegion fills the store in cells and RestoreRegion writes it back, so the two calls
 * stand around the drawing they undo. A region that is never restored gives its store back when it
 * goes out of scope.
 */
#include "ui/frames.h"

#include <gtest/gtest.h>

#include "platform/dos/memory.h"
#include "screen_probe.h"

namespace {

class SavedRegions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A pattern rather than a blank page, so that cells put back in the wrong place can show;
        // it has to be there before the snapshot is taken.
        FillPattern();
        before = TakeSnapshot();
    }
    Snapshot before;
};

TEST_F(SavedRegions, WholeScreenComesBackCellForCell)
{
    SavedRegion screen{0, 0, 80, 25};
    SaveRegion(screen);
    ASSERT_NE(screen.cells, nullptr);
    FillRect(0, 0, 79, 24, Blank, 0x80);
    DrawPanel(26, 1, 77, 4, "FILE PATH", 0x1E, 0x70, 0x80);
    RestoreRegion(screen);
    EXPECT_EQ(TakeSnapshot(), before);
}

TEST_F(SavedRegions, StoreHoldsRowsOfTheRegionInOrder)
{
    SavedRegion region{20, 8, 60, 16};
    SaveRegion(region);
    const int width = 40;
    for (int row = 8; row <= 16; ++row)
        for (int col = 20; col < 60; ++col) {
            // Cells are stored row by row from the region's own corner, the character first and
            // the attribute after it: column 21 on row 9 is cell 1 * 40 + 1 = 41.
            const int at = ((row - 8) * width + (col - 20)) * CellBytes;
            EXPECT_EQ(region.cells[at], CharAt(col, row)) << col << "," << row;
            EXPECT_EQ(region.cells[at + 1], AttrAt(col, row)) << col << "," << row;
        }
    RestoreRegion(region);
}

TEST_F(SavedRegions, WholeScreenKeepsZerosForRow25)
{
    SavedRegion screen{0, 0, 80, 25};
    SaveRegion(screen);
    // Rows 0 to 25 are one more than the page has. The store keeps a place for the extra row,
    // which must hold zeros and not whatever lies behind the page.
    for (int i = ScreenCells * CellBytes; i < ScreenCells * CellBytes + RowBytes; ++i)
        EXPECT_EQ(screen.cells[i], 0) << "byte " << i;
    RestoreRegion(screen);
}

TEST_F(SavedRegions, NoticeRegionRestoresShadowAndLeavesColumn60)
{
    SavedRegion notice{20, 8, 60, 16};
    SaveRegion(notice);
    // The box with its shadow takes columns 20 to 59 and rows 8 to 16, exactly the region, so
    // column 60 is the first one the restore must leave alone.
    DrawBox(20, 8, 58, 15, 0x4E, 0x70);
    // Something drawn outside the region after the save stays.
    FillRect(60, 8, 60, 16, '|', 0x07);
    RestoreRegion(notice);
    for (int row = 0; row < ScreenRows; ++row)
        for (int col = 0; col < ScreenCols; ++col) {
            if (col == 60 && row >= 8 && row <= 16) {
                EXPECT_EQ(CharAt(col, row), '|') << "column 60 row " << row;
                continue;
            }
            const int at = CellOffset(col, row);
            EXPECT_EQ(CharAt(col, row), before[at]) << col << "," << row;
            EXPECT_EQ(AttrAt(col, row), before[at + 1]) << col << "," << row;
        }
}

TEST_F(SavedRegions, EmptyRegionsSaveAndRestoreNothing)
{
    struct Bounds { std::int16_t x1, y1, x2, y2; };
    struct Case { const char* name; Bounds region; };
    // Equal columns make a region empty because x2 is not included; the last case has width and
    // height but starts below row 24.
    const Case cases[] = {
        {"x1 = x2", {30, 5, 30, 10}},
        {"x1 > x2", {31, 5, 30, 10}},
        {"y1 > y2", {30, 10, 40, 5}},
        {"below the page", {0, 25, 80, 30}},
    };
    for (const Case& c : cases) {
        SavedRegion region(c.region.x1, c.region.y1, c.region.x2, c.region.y2);
        SaveRegion(region);
        WriteAt(30, 5, "changed", 0x07);
        RestoreRegion(region);
        EXPECT_EQ(RowText(5, 30, 36), "changed") << c.name;
        FillPattern();
    }
}

TEST_F(SavedRegions, RegionsAcrossThePageEdgeTouchOnlyItsCells)
{
    struct Bounds { std::int16_t x1, y1, x2, y2; };
    struct Case { const char* name; Bounds region; };
    const Case cases[] = {
        {"past the right edge", {70, 3, 90, 5}},
        {"above the page", {10, -3, 20, 2}},
        {"past the last cell", {60, 23, 100, 27}},
    };
    for (const Case& c : cases) {
        SavedRegion region(c.region.x1, c.region.y1, c.region.x2, c.region.y2);
        SaveRegion(region);
        FillRect(0, 0, 79, 24, Blank, 0x80);
        RestoreRegion(region);
        for (int row = 0; row < ScreenRows; ++row)
            for (int col = 0; col < ScreenCols; ++col) {
                const long cell = col + row * 80L;
                bool inside = false;
                for (int r = region.y1; r <= region.y2; ++r) {
                    // Cells are counted along the page, so a region past the right edge runs on
                    // into the next row: 70 to 89 on row 3 are cells 310 to 329, the last ten of
                    // them columns 0 to 9 of row 4. Numbers below 0 or from 2000 on match no cell.
                    const long first = region.x1 + r * 80L;
                    inside = inside || (cell >= first && cell < first + region.x2 - region.x1);
                }
                const int at = CellOffset(col, row);
                EXPECT_EQ(CharAt(col, row), inside ? before[at] : ' ') << c.name << " " << col << "," << row;
            }
        // The snapshot dates from SetUp, so the pattern must be back on the page before the next
        // case saves from it.
        FillPattern();
    }
}

} // namespace

namespace {

// A region still saved gives its store back when it goes out of scope, as
// one that is restored does: the heap's own check holds either way.
TEST_F(SavedRegions, FreesItsStoreWhenItGoesOutOfScope)
{
    // This hides the fixture's snapshot of the same name. Stores that were not given back would
    // shrink the largest free block over the thousand rounds.
    const std::int64_t before = LargestFreeBlock();
    for (int i = 0; i < 1000; ++i) {
        SavedRegion region(0, 0, 80, 25);
        SaveRegion(region);
    }
    SavedRegion moved(20, 8, 60, 16);
    SaveRegion(moved);
    // The assignment has to free the store moved still held and take over the null cells of a
    // region never saved, so nothing is held when the free block is measured again.
    moved = SavedRegion(0, 0, 10, 1);
    EXPECT_EQ(moved.cells, nullptr);
    EXPECT_GE(LargestFreeBlock(), before);
}

} // namespace
