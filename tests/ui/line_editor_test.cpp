/*
 * Feeds scripted keys to the two line editors and checks the key that ended the edit, the text
 * left, the cells drawn and the cursor. The keys are scripted before the call, since the editor
 * reads on until one of them ends the edit. EditEcho fixes a field of columns 2 to 22 on row 3
 * whose last cell is kept for the cursor, so typing stops at 20 characters. The host line tests
 * pass a limit of their own, and a path longer than the field shows its end.
 */
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/scripted_console.h"
#include "platform/text/host_text_cells.h"
#include "screen_probe.h"
#include "ui/host_line_editor.h"

namespace {

// A key code carries its character in the low byte: 0x0F09 gives 9 and 0x2308 gives 8, while
// 0x3B00 and 0x5300 have 0 there and add nothing to the text.
constexpr KeyCode KeyTab = 0x0F09;
constexpr KeyCode KeyCtrlH = 0x2308;
constexpr KeyCode KeyF1 = 0x3B00;
constexpr KeyCode KeyDel = 0x5300;

class LineEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetScriptedConsole();
        ClearPage(0x80);
    }

    // The echo name field of the form.
    KeyCode EditEcho(ShortText& text, bool downEnds = true)
    {
        return EditLine(2, 22, 3, text, 0xA0, downEnds);
    }
};

TEST_F(LineEditor, KeysChangeTheTextAsTheEditorSays)
{
    struct Case {
        const char* name;
        const char* start;
        std::vector<KeyCode> keys;
        KeyCode ends;
        std::string text;
    };
    const Case cases[] = {
        {"typing then Enter", "", {0x1E61, 0x3062, KeyEnter}, KeyEnter, "ab"},
        {"Backspace on empty", "", {KeyBackspace, KeyBackspace, 0x1E61, KeyEnter}, KeyEnter, "a"},
        {"Backspace takes the last", "abc", {KeyBackspace, KeyEnter}, KeyEnter, "ab"},
        {"Esc keeps what was typed", "ab", {0x2E63, KeyEsc}, KeyEsc, "abc"},
        {"Tab appends 9", "", {KeyTab, KeyEnter}, KeyEnter, "\t"},
        {"Ctrl+H appends 8", "ab", {KeyCtrlH, KeyEnter}, KeyEnter, "ab\b"},
        {"keys without a character", "ab", {KeyLeft, KeyHome, KeyF1, KeyDel, KeyUp, KeyEnter},
         KeyEnter, "ab"},
        {"Down ends when allowed", "ab", {KeyDown}, KeyDown, "ab"},
        {"character above 127", "", {0x00E0, KeyEnter}, KeyEnter, "\xE0"},
    };
    for (const Case& c : cases) {
        ResetScriptedConsole();
        for (KeyCode key : c.keys)
            ScriptKeys({key});
        ShortText text = c.start;
        EXPECT_EQ(EditEcho(text), c.ends) << c.name;
        EXPECT_EQ(text.Str(), c.text) << c.name;
        EXPECT_EQ(KeysLeft(), 0) << c.name;
    }
}

TEST_F(LineEditor, DownIsIgnoredWhenItDoesNotEnd)
{
    // With downEnds false both Downs are read and dropped, so the letter between them still lands
    // and Enter is what ends the edit.
    ScriptKeys({KeyDown, 0x1E61, KeyDown, KeyEnter});
    ShortText text = "x";
    EXPECT_EQ(EditLine(2, 76, 8, text, 0xA0, false), KeyEnter);
    EXPECT_EQ(text.Str(), "xa");
}

TEST_F(LineEditor, EchoFieldHoldsTwentyCharacters)
{
    ShortText text;
    // Of the 25 letters A to T stay; Backspace takes the T, the ! fills the twentieth place and
    // the ? is refused.
    ScriptText("ABCDEFGHIJKLMNOPQRSTUVWXY");
    ScriptKeys({KeyBackspace});
    ScriptText("!?");
    ScriptKeys({KeyEnter});
    EXPECT_EQ(EditEcho(text), KeyEnter);
    EXPECT_EQ(text.Str(), "ABCDEFGHIJKLMNOPQRS!");
    EXPECT_EQ(RowText(3, 2, 22), "ABCDEFGHIJKLMNOPQRS! ");
    EXPECT_EQ(Trace().cursorCol, 22) << "the cursor rests on the field's last cell";
}

TEST_F(LineEditor, FieldIsDrawnInItsAttributeAndTheCursorFollows)
{
    ScriptKeys({KeyEnter});
    ShortText text;
    EditEcho(text);
    EXPECT_EQ(Trace().cursorCol, 2) << "an empty text puts the cursor on the first column";
    EXPECT_EQ(Trace().cursorRow, 3);
    EXPECT_EQ(RowText(3, 2, 22), std::string(21, ' '));
    EXPECT_TRUE(RowHasAttr(3, 2, 22, 0xA0));
    EXPECT_TRUE(RowHasAttr(3, 1, 1, 0x80));
    EXPECT_TRUE(RowHasAttr(3, 23, 23, 0x80));

    ResetScriptedConsole();
    ScriptKeys({KeyEnter});
    text = "ECHO";
    EditEcho(text);
    EXPECT_EQ(Trace().cursorCol, 6);
    EXPECT_EQ(RowText(3, 2, 7), "ECHO  ");
}

TEST_F(LineEditor, EditEndsWithTheTextDrawnBeforeTheKey)
{
    // The text goes from xy to xya, xy and x; the blanks checked below show that erased characters
    // leave the field too.
    ScriptKeys({0x1E61, KeyBackspace, KeyBackspace, KeyEsc});
    ShortText text = "xy";
    EditEcho(text);
    EXPECT_EQ(text.Str(), "x");
    EXPECT_EQ(RowText(3, 2, 4), "x  ");
    EXPECT_EQ(Trace().keysRead, 4);
}

TEST_F(LineEditor, LongStartingTextRunsPastTheField)
{
    // 25 characters in the echo field (2 .. 22): written to column 26, the
    // cursor beyond the field; after five Backspaces the cursor is on the
    // last column and only the sixth makes room for one character.
    ShortText text = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    ScriptKeys({0x2D78});
    for (int i = 0; i < 5; ++i)
        ScriptKeys({KeyBackspace});
    // At 20 characters the cursor is on column 22, so the first x is refused; Backspace leaves 19,
    // the next x makes 20 and the last is refused again.
    ScriptKeys({0x2D78, KeyBackspace, 0x2D78, 0x2D78, KeyEnter});
    EXPECT_EQ(EditEcho(text), KeyEnter);
    EXPECT_EQ(text.Str(), "ABCDEFGHIJKLMNOPQRSx");
    // Column 22 belongs to the field and is blanked, while V to Y on columns 23 to 26 lie outside
    // it and stay.
    EXPECT_EQ(RowText(3, 2, 26), "ABCDEFGHIJKLMNOPQRSx VWXY")
        << "cells past the last column are not cleared";
}

TEST_F(LineEditor, LongTextAtRowEndRunsOntoTheNextRow)
{
    ScriptKeys({KeyEnter});
    ShortText text = "0123456789";
    // The text is not clipped at the row's end: five characters fit from column 75, and the sixth
    // lands in the next cell of the page, column 0 of row 4.
    EditLine(75, 79, 3, text, 0xA0, false);
    EXPECT_EQ(RowText(3, 75, 79), "01234");
    EXPECT_EQ(RowText(4, 0, 4), "56789");
}

} // namespace

namespace {

constexpr KeyCode KeyA = 0x1E61;

// The file field of the shell form: a host path longer than the field shows
// its end behind the cut mark, the cursor on the field's last cell.
TEST(HostLineEditor, ALongPathShowsItsEnd)
{
    ResetScriptedConsole();
    ClearPage(0x80);
    std::string path = "/" + std::string(60, 'd') + "/end";
    ScriptKeys({KeyA, KeyBackspace, KeyBackspace, KeyEnter});
    EXPECT_EQ(EditHostLine(27, 76, 3, path, 4095, 0xA0, true), KeyEnter);
    EXPECT_EQ(path, "/" + std::string(60, 'd') + "/en");
    // The path has 64 characters by now and the field 50 cells: the cut mark, the last 48
    // characters and the blank under the cursor.
    EXPECT_EQ(RowText(3, 27, 76), std::string(1, CutMarkCell) + std::string(45, 'd') + "/en" + " ");
    EXPECT_EQ(Trace().cursorCol, 76);
}

TEST(HostLineEditor, ShortPathsAndTheLimit)
{
    ResetScriptedConsole();
    ClearPage(0x80);
    std::string path = "/up";
    // The first letter brings /up to the limit of 4, the second is refused though the field has
    // room, and Down ends the edit because the last argument allows it.
    ScriptKeys({KeyA, KeyA, KeyDown});
    EXPECT_EQ(EditHostLine(27, 76, 3, path, 4, 0xA0, true), KeyDown);
    EXPECT_EQ(path, "/upa") << "nothing past the limit";
    EXPECT_EQ(RowText(3, 27, 31), "/upa ");
    EXPECT_EQ(Trace().cursorCol, 31);
}

} // namespace
