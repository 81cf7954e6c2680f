/*
 * Runs the list box over pick lists held in the test's own memory, then compares the text it
 * returned and the page it left. Run scripts the keys, calls ListBox and checks that no key is
 * left over; Shown and ChosenRow read the page back, and Items builds the names Shown should find.
 * Tests that need another window, or the page as it stands in the middle of a run, call ListBox
 * themselves. The slots behind the list are tested as well, through PutRow and GetRow and with
 * length bytes larger than a slot can hold.
 */
#include "ui/list_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/console/scripted_console.h"
#include "screen_probe.h"

namespace {

// The area picker's window: columns 3 .. 19, title row 4, body rows 5 .. 17.
constexpr int X1 = 3, Y1 = 4, X2 = 19, Y2 = 17;
// The title row is not counted: rows 5 to 17 show 13 items at a time, and the ranges written out
// in the MovesAndEnds table rest on that number.
constexpr int V = Y2 - Y1;
// The body attribute, 0xF8, is the same as the fixed one the first page's text gets, so tests that
// must tell the two apart pass 0x1F as the body.
constexpr ListBoxAttrs PickerAttrs{0x1E, 0xF8, 0x70, 0xA0, 0xFC};

// Gives seven characters for items 1 to 99; Shown reads just seven columns, so larger numbers
// would be cut there.
std::string ItemName(int k)
{
    char name[24];   // room for any int, so the compiler sees no cut
    std::snprintf(name, sizeof name, "ITEM %02d", k);
    return name;
}

// A pick list over a block of the test's own.
struct TestList {
    std::vector<std::uint8_t> block;
    // Its rows point into block, so block must not be resized while the list is in use, and a
    // copied TestList would still point at the first one's block.
    PickList list;

    // A slot takes width bytes, the length and up to width - 1 characters. The one byte more keeps
    // the block from being empty for a count of 0, when data() could be null.
    TestList(int count, std::uint16_t width = 21)
        : block(static_cast<std::size_t>(count) * width + 1, 0xEE)
    {
        list.count = static_cast<std::int16_t>(count);
        list.width = width;
        list.rows = block.data();
        for (int k = 1; k <= count; ++k)
            PutRow(list, k - 1, ShortText(ItemName(k)));
    }
};

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetScriptedConsole();
        ClearPage(0x80);
    }

    // The result starts as OLD, so a run that leaves it untouched cannot pass for one that
    // returned an item or the empty text.
    ShortText Run(const TestList& items, std::vector<KeyCode> keys,
                  ListBoxAttrs attrs = PickerAttrs, ShortText result = "OLD")
    {
        for (KeyCode key : keys)
            ScriptKeys({key});
        ListBox(X1, Y1, X2, Y2, items.list, "ECHO", result, attrs);
        EXPECT_EQ(KeysLeft(), 0) << "the list box reads every key up to Enter or Esc";
        return result;
    }
};

// The item names in the body rows, top to bottom ("" for an empty row).
std::vector<std::string> Shown()
{
    // Names start at X1 + 1, one column inside the window; a blank row becomes "" to match the
    // padding Items adds.
    std::vector<std::string> shown;
    for (int row = Y1 + 1; row <= Y2; ++row) {
        std::string text = RowText(row, X1 + 1, X1 + 7);
        shown.push_back(text == std::string(7, ' ') ? "" : text);
    }
    return shown;
}

std::vector<std::string> Items(int first, int last)
{
    // Fills up to V entries, one for each body row. An empty list is asked for as 1 to 0, which
    // skips the first loop and gives 13 empty names.
    std::vector<std::string> items;
    for (int k = first; k <= last; ++k)
        items.push_back(ItemName(k));
    while (static_cast<int>(items.size()) < V)
        items.push_back("");
    return items;
}

// The body row in the chosen attribute, where the bar ended.
int ChosenRow()
{
    // The row is left in the chosen attribute after Esc as after Enter, and on an empty list too,
    // where it is the first body row. The -1 matches no row in the table.
    for (int row = Y1 + 1; row <= Y2; ++row)
        if (AttrAt(X1, row) == PickerAttrs.chosen)
            return row;
    return -1;
}

TEST_F(ListBoxTest, MovesAndEnds)
{
    // A page step is V - 1 = 12 items, so one item stays in view. From item 1 PgDn goes to 13
    // without scrolling, then to 25 with 13 to 25 shown, to 37, and stops on 40. From 40 PgUp goes
    // to 28, already the top row, and then to 16 with 16 to 28 shown.
    struct Case {
        const char* name;
        int count;
        std::vector<KeyCode> keys;
        int firstShown, lastShown;
        int barRow;
        std::string result;
    };
    const Case cases[] = {
        {"Enter at once", 40, {KeyEnter}, 1, 13, Y1 + 1, "ITEM 01"},
        {"Enter on item 5", 40, {KeyDown, KeyDown, KeyDown, KeyDown, KeyEnter}, 1, 13, Y1 + 5,
         "ITEM 05"},
        {"short list End", 5, {KeyEnd, KeyEnter}, 1, 5, Y1 + 5, "ITEM 05"},
        {"short list Right", 5, {KeyRight, KeyEnter}, 1, 5, Y1 + 5, "ITEM 05"},
        {"exactly V items End", V, {KeyEnd, KeyEnter}, 1, 13, Y2, "ITEM 13"},
        {"V + 1 items End scrolls once", V + 1, {KeyEnd, KeyEnter}, 2, 14, Y2, "ITEM 14"},
        {"long list End", 40, {KeyEnd, KeyEnter}, 28, 40, Y2, "ITEM 40"},
        {"long list End then Home", 40, {KeyEnd, KeyHome, KeyEnter}, 1, 13, Y1 + 1, "ITEM 01"},
        {"long list End then Left", 40, {KeyEnd, KeyLeft, KeyEnter}, 1, 13, Y1 + 1, "ITEM 01"},
        {"PgDn from item 1", 40, {KeyPgDn, KeyEnter}, 1, 13, Y2, "ITEM 13"},
        {"PgDn twice", 40, {KeyPgDn, KeyPgDn, KeyEnter}, 13, 25, Y2, "ITEM 25"},
        {"PgDn stops on the last", 40, {KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyEnter}, 28, 40,
         Y2, "ITEM 40"},
        {"PgDn on the last", 40, {KeyEnd, KeyPgDn, KeyEnter}, 28, 40, Y2, "ITEM 40"},
        {"PgDn in a short list", 5, {KeyPgDn, KeyEnter}, 1, 5, Y1 + 5, "ITEM 05"},
        {"PgUp from the end", 40, {KeyEnd, KeyPgUp, KeyEnter}, 28, 40, Y1 + 1, "ITEM 28"},
        {"PgUp twice from the end", 40, {KeyEnd, KeyPgUp, KeyPgUp, KeyEnter}, 16, 28, Y1 + 1,
         "ITEM 16"},
        {"PgUp stops on the first", 40, {KeyDown, KeyDown, KeyDown, KeyPgUp, KeyEnter}, 1, 13,
         Y1 + 1, "ITEM 01"},
        {"PgUp on the first", 40, {KeyPgUp, KeyEnter}, 1, 13, Y1 + 1, "ITEM 01"},
        {"Up on the first", 40, {KeyUp, KeyEnter}, 1, 13, Y1 + 1, "ITEM 01"},
        {"Down on the last", 3, {KeyEnd, KeyDown, KeyEnter}, 1, 3, Y1 + 3, "ITEM 03"},
        {"Up from the top row scrolls", 40, {KeyPgDn, KeyPgDn, KeyPgUp, KeyUp, KeyEnter}, 12, 24,
         Y1 + 1, "ITEM 12"},
        {"other keys do nothing", 40, {0x1E61, KeyBackspace, 0x3B00, KeyEnter}, 1, 13, Y1 + 1,
         "ITEM 01"},
        {"Esc on an item", 40, {KeyDown, KeyEsc}, 1, 13, Y1 + 2, ""},
        {"empty list Enter", 0, {KeyDown, KeyEnd, KeyPgDn, KeyEnter}, 1, 0, Y1 + 1, ""},
        {"empty list Esc", 0, {KeyEsc}, 1, 0, Y1 + 1, ""},
    };
    for (const Case& c : cases) {
        // gtest calls SetUp once for the whole test, so each case calls it again to lose the rows
        // and the bar the case before left on the page.
        SetUp();
        const TestList items(c.count);
        EXPECT_EQ(Run(items, c.keys).Str(), c.result) << c.name;
        EXPECT_EQ(Shown(), Items(c.firstShown, c.lastShown)) << c.name;
        EXPECT_EQ(ChosenRow(), c.barRow) << c.name;
    }
}

TEST_F(ListBoxTest, EscOverwritesTheResultWithEmpty)
{
    const TestList items(5);
    EXPECT_TRUE(Run(items, {KeyEnd, KeyEsc}, PickerAttrs, "ECHO.NAME").Empty());
}

TEST_F(ListBoxTest, WindowTitleShadowAndFirstPage)
{
    const ListBoxAttrs attrs{0x1E, 0x1F, 0x70, 0xA0, 0xFC};
    const TestList items(20);
    Run(items, {KeyEsc}, attrs);
    // The title starts at x1 + (x2 - x1 - length) / 2 = 3 + 12 / 2 = 9, without the one column a
    // panel adds.
    EXPECT_EQ(RowText(Y1, X1, X2), "      ECHO       ") << "one column left of a panel's title";
    EXPECT_TRUE(RowHasAttr(Y1, X1, X2, 0x1E));
    EXPECT_EQ(CharAt(X2 + 1, Y1), 220);
    for (int row = Y1 + 1; row <= Y2; ++row) {
        EXPECT_EQ(CharAt(X2 + 1, row), 219) << row;
        EXPECT_EQ(AttrAt(X2 + 1, row), 0x70) << row;
    }
    EXPECT_EQ(RowText(Y2 + 1, X1 + 1, X2 + 1), std::string(17, char(223)));
    EXPECT_TRUE(RowHasAttr(Y2 + 1, X1 + 1, X2 + 1, 0x70));
    EXPECT_TRUE(RowHasAttr(Y2 + 1, X1, X1, 0x80));
    // Rows the bar never reached show the first page's fixed attribute on
    // their text and the body's on the rest.
    for (int row = Y1 + 2; row <= Y2; ++row) {
        EXPECT_EQ(RowText(row, X1 + 1, X1 + 7), ItemName(row - Y1)) << row;
        EXPECT_TRUE(RowHasAttr(row, X1 + 1, X1 + 7, 0xF8)) << row;
        EXPECT_TRUE(RowHasAttr(row, X1 + 8, X2, 0x1F)) << row;
        EXPECT_TRUE(RowHasAttr(row, X1, X1, 0x1F)) << row;
    }
}

TEST_F(ListBoxTest, FilesWindowTitle)
{
    const TestList items(3, 24);
    ScriptKeys({KeyEsc});
    ShortText result;
    ListBox(28, 4, 52, 17, items.list, "FILES", result, {0x4E, 0xF8, 0x70, 0xA0, 0xFC});
    // 28 + (24 - 5) / 2 = 37, the half rounded down.
    EXPECT_EQ(RowText(4, 28, 52).find("FILES"), 37u - 28u);
}

TEST_F(ListBoxTest, BarCoversX1ToX2AndNeverTheCharacters)
{
    const TestList items(20);
    ScriptKeys({KeyDown, KeyDown});
    ShortText result;
    // With two keys scripted, the third read throws and leaves the page as it is while the box
    // waits: the bar on item 3 in the highlight attribute, not yet in the chosen one.
    try {
        ListBox(X1, Y1, X2, Y2, items.list, "ECHO", result, PickerAttrs);
    } catch (const ScriptRanOut&) {
    }
    EXPECT_TRUE(RowHasAttr(Y1 + 3, X1, X2, PickerAttrs.highlight));
    EXPECT_EQ(AttrAt(X1 - 1, Y1 + 3), 0x80);
    EXPECT_EQ(AttrAt(X2 + 1, Y1 + 3), PickerAttrs.shadow);
    EXPECT_EQ(RowText(Y1 + 3, X1, X1 + 7), " ITEM 03");
    for (int row : {Y1 + 1, Y1 + 2})
        EXPECT_TRUE(RowHasAttr(row, X1, X2, PickerAttrs.body)) << "row left by the bar " << row;
}

TEST_F(ListBoxTest, ScrolledRowsComeInTheBodyAttr)
{
    const ListBoxAttrs attrs{0x1E, 0x1F, 0x70, 0xA0, 0xFC};
    const TestList items(20);
    Run(items, {KeyEnd, KeyEnter}, attrs);
    // End puts the bar on row Y2, so that row is left out. Items 8 to 13 were on the first page
    // with 0xF8 on their text, and after the scroll the rows must be in 0x1F over their full
    // width.
    for (int row = Y1 + 1; row < Y2; ++row)
        EXPECT_TRUE(RowHasAttr(row, X1, X2, 0x1F)) << row;
    EXPECT_EQ(Shown(), Items(8, 20));
}

// 25 characters, different in every place, so a stale cell shows.
std::string LongName(int k)
{
    return ItemName(k) + "-ABCDEFGHIJKLMNOPQ";
}

TEST_F(ListBoxTest, LongRowsShowTheirFirstCharactersInsideTheWindow)
{
    // There are 16 items for 13 rows, so End brings item 4 to the top; a width of 30 keeps the 25
    // characters whole in the slot.
    TestList items(V + 3, 30);
    for (int k = 1; k <= V + 3; ++k)
        PutRow(items.list, k - 1, ShortText(LongName(k)));
    // the blank right margin of the body (column x2), the shadow, the page past it
    const std::string marginShadowAndPast = " \xDB" + std::string(9, ' ');
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        int firstShown;
    };
    // In the last case the bar goes to 13, 16, 4 and 3: PgUp stops on the top row of 4 to 16, and
    // Up scrolls back by one, to 3 to 15.
    const Case cases[] = {
        {"first page", {KeyEnter}, 1},
        {"scrolled down", {KeyEnd, KeyEnter}, 4},
        {"scrolled down and up again", {KeyEnd, KeyHome, KeyEnter}, 1},
        {"scrolled by pages, then one step up", {KeyPgDn, KeyPgDn, KeyPgUp, KeyUp, KeyEnter}, 3},
    };
    for (const Case& c : cases) {
        ClearPage(0x80);
        const ShortText chosen = Run(items, c.keys);
        for (int row = Y1 + 1; row <= Y2; ++row) {
            const int k = c.firstShown + row - (Y1 + 1);
            // Columns 4 to 18 have room for 15 characters, so item 1 shows as ITEM 01-ABCDEFG.
            EXPECT_EQ(RowText(row, X1 + 1, X2 - 1), LongName(k).substr(0, X2 - X1 - 1)) << c.name << " row " << row;
            EXPECT_EQ(RowText(row, X2, X2 + 10), marginShadowAndPast) << c.name << " row " << row;
        }
        EXPECT_EQ(chosen.Length(), 25) << c.name << ": the chosen row comes back whole";
    }
}

TEST(PickRows, SlotsHoldAtMostWidthMinusOneCharacters)
{
    // Three slots of 6 bytes start at 0, 6 and 12, each with a length byte and room for five
    // characters.
    std::vector<std::uint8_t> block(3 * 6, 0);
    PickList list{3, 6, block.data()};
    PutRow(list, 0, "ABC");
    PutRow(list, 1, "ABCDEFGH");
    EXPECT_EQ(GetRow(list, 0).Str(), "ABC");
    EXPECT_EQ(GetRow(list, 1).Str(), "ABCDE");
    // The length stored is that of the cut text, 5, not the 8 characters passed in.
    EXPECT_EQ(block[6], 5);
    EXPECT_EQ(block[12], 0) << "slot 2 untouched";

    // GetRow has to hold a length of 200 to the slot's five characters, bytes 13 to 17, which end
    // the block.
    block[12] = 200;
    for (int i = 13; i < 18; ++i)
        block[i] = static_cast<std::uint8_t>('a' + i - 13);
    EXPECT_EQ(GetRow(list, 2).Str(), "abcde") << "a length byte past the slot";
}

TEST_F(ListBoxTest, OverlongLengthByteShowsOnlyTheSlot)
{
    TestList items(2, 8);
    // Slots of 8 bytes start at 0 and 8, and a seven-character name fills one exactly, so a length
    // of 250 must come back as 7.
    items.block[8] = 250;
    ShortText result;
    ScriptKeys({KeyDown, KeyEnter});
    ListBox(X1, Y1, X2, Y2, items.list, "ECHO", result, PickerAttrs);
    EXPECT_EQ(result.Str(), "ITEM 02");
    items.block[0] = 250;
    ScriptKeys({KeyEnter});
    ListBox(X1, Y1, X2, Y2, items.list, "ECHO", result, PickerAttrs);
    EXPECT_EQ(result.Str(), "ITEM 01");
    // The eighth column would show the byte after slot 0, the length byte of item 2, if drawing
    // ran past the slot.
    EXPECT_EQ(RowText(Y1 + 1, X1 + 1, X1 + 8), "ITEM 01 ");
}

} // namespace
