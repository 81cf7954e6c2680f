/*
 * Checks the exact bytes that bring a terminal from what it shows to what a text page holds.
 * RenderFrame compares the page with a TerminalView, sends the differences and updates the view,
 * so the order of calls on one view matters: an earlier frame sets the screen, colours and cursor
 * that a later one may rely on. Most expectations use readable markers in place of real escape
 * sequences; the movement tests use xterm's own, because there the length of a move decides the
 * result. RenderPicture takes no view and paints the whole page.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/terminal/frame_renderer.h"

namespace {

// Moves as <col,row>, colours as f<n> and b<n>, so that expected output reads.
RenderCaps ReadableCaps()
{
    RenderCaps caps;
    // Moves are stored row by row, so the entry for a cell is row * ScreenCols + col.
    // XtermMoveCaps overwrites them by that same index.
    for (int row = 0; row < ScreenRows; ++row) {
        for (int col = 0; col < ScreenCols; ++col)
            caps.moves.push_back("<" + std::to_string(col) + "," + std::to_string(row) + ">");
    }
    caps.hideCursor = "<hide>";
    caps.showCursor = "<show>";
    caps.resetAttributes = "<reset>";
    // These are parameters, not whole sequences: the renderer joins them with a semicolon and adds
    // the introducer and the m, as in "\x1b[f14;b1m".
    for (int c = 0; c < 16; ++c) {
        caps.foreground[c] = "f" + std::to_string(c);
        caps.background[c] = "b" + std::to_string(c);
    }
    return caps;
}

// A page in VGA text layout: a character byte followed by its attribute. The low four bits of the
// attribute are the foreground and the high four the background, so 0x1E is colour 14 on colour 1.
struct Page {
    std::uint8_t cells[ScreenCells * CellBytes] = {};

    Page(std::uint8_t code = ' ', std::uint8_t attr = 0x07)
    {
        for (int i = 0; i < ScreenCells; ++i) {
            cells[i * 2] = code;
            cells[i * 2 + 1] = attr;
        }
    }
    void Put(int col, int row, char c, std::uint8_t attr)
    {
        cells[CellOffset(col, row)] = static_cast<std::uint8_t>(c);
        cells[CellOffset(col, row) + 1] = attr;
    }
};

Frame FrameOf(const Page& page, int rows = 1)
{
    Frame frame;
    frame.page = page.cells;
    frame.rows = rows;
    // With the cursor hidden, a first frame ends in <hide> and later ones add nothing for the
    // cursor, which keeps it out of the cell tests.
    frame.cursorShown = false;
    return frame;
}

const std::string Blanks(80, ' ');

class FrameRendererTest : public ::testing::Test {
protected:
    RenderCaps caps = ReadableCaps();
    TerminalView view;
    Page page;

    // The first frame of a blank one-row page, after which the view knows all.
    void SetUp() override { RenderFrame(view, FrameOf(page), caps); }
};

TEST_F(FrameRendererTest, FirstFrameSendsEveryCellWithItsColoursOnce)
{
    TerminalView fresh;
    page.Put(0, 0, 'A', 0x1E);
    // The 79 blanks after the A set b0 but no foreground, since a blank shows none.
    EXPECT_EQ(RenderFrame(fresh, FrameOf(page), caps),
              "<0,0>\x1b[f14;b1mA\x1b[b0m" + Blanks.substr(1) + "<hide>");
}

TEST_F(FrameRendererTest, AnUnchangedPageSendsNothing)
{
    EXPECT_EQ(RenderFrame(view, FrameOf(page), caps), "");
}

TEST_F(FrameRendererTest, SendsOnlyTheCellsThatDiffer)
{
    struct Case {
        const char* name;
        int col;
        const char* text;
        std::uint8_t attr;
        std::string expected;
    };
    // The frame from SetUp held nothing but blanks, so it set b0 and never a foreground. That is
    // why an X in 0x07 still needs f7 but not b0, and why the blank in 0x70 sends b7 alone.
    const Case cases[] = {
        {"one cell, same colours", 5, "X", 0x07, "<5,0>\x1b[f7mX"},
        {"a run needs one move", 5, "XY", 0x07, "<5,0>\x1b[f7mXY"},
        {"new colours set once for the run", 10, "AB", 0x1E, "<10,0>\x1b[f14;b1mAB"},
        {"a blank in another foreground looks the same", 3, " ", 0x0F, ""},
        {"a blank in another background", 3, " ", 0x70, "<3,0>\x1b[b7m "},
        {"the last column", 79, "Z", 0x07, "<79,0>\x1b[f7mZ"},
    };
    for (const Case& c : cases) {
        // A copy of the view for each case, so that the changes of one case are not taken as
        // already on the screen by the next.
        TerminalView known = view;
        Page changed = page;
        for (int i = 0; c.text[i] != '\0'; ++i)
            changed.Put(c.col + i, 0, c.text[i], c.attr);
        EXPECT_EQ(RenderFrame(known, FrameOf(changed), caps), c.expected + "") << c.name;
    }
}

TEST_F(FrameRendererTest, ColoursAreNotRepeatedAcrossGaps)
{
    page.Put(2, 0, 'a', 0x4E);
    page.Put(9, 0, 'b', 0x4E);
    page.Put(12, 0, 'c', 0x4F);
    // From 0x4E to 0x4F only the foreground changes, so b4 is not sent again.
    EXPECT_EQ(RenderFrame(view, FrameOf(page), caps), "<2,0>\x1b[f14;b4ma<9,0>b<12,0>\x1b[f15mc");
}

TEST_F(FrameRendererTest, TheCursorPositionIsUnknownAfterTheLastColumn)
{
    Page two;
    RenderFrame(view, FrameOf(two, 2), caps);
    two.Put(79, 0, 'X', 0x07);
    two.Put(0, 1, 'Y', 0x07);
    // Cell (0, 1) directly follows (79, 0) in the page, but terminals differ in whether the cursor
    // wraps at once after the last column. The Y must therefore be addressed, though its colours
    // are still set.
    EXPECT_EQ(RenderFrame(view, FrameOf(two, 2), caps), "<79,0>\x1b[f7mX<0,1>Y");
}

TEST_F(FrameRendererTest, BitSevenIsABrightBackground)
{
    page.Put(0, 0, 'x', 0x80);
    // 0x80 is background 8 with foreground 0, not a blinking character.
    EXPECT_EQ(RenderFrame(view, FrameOf(page), caps), "<0,0>\x1b[f0;b8mx");
}

TEST_F(FrameRendererTest, SwitchingTheCharacterSetResendsOnlyCellsThatLookDifferent)
{
    page.Put(0, 0, static_cast<char>(242), 0x07);
    page.Put(1, 0, static_cast<char>(201), 0x07);
    TerminalView known;
    Frame rom = FrameOf(page);
    RenderFrame(known, rom, caps);
    Frame shell = rom;
    shell.charset = CharSet::Shell;
    // Code 242 is a Cyrillic letter in the ROM set and greater-or-equal in the shell set, while
    // 201 is the same corner in both. The colours are still those of the first frame, so none are
    // sent.
    EXPECT_EQ(RenderFrame(known, shell, caps), "<0,0>\u2265");
}

TEST_F(FrameRendererTest, PlacesAndShowsTheCursorOnlyWhenItChanges)
{
    Frame frame = FrameOf(page);
    frame.cursorShown = true;
    frame.cursorCol = 3;
    frame.cursorRow = 0;
    // SetUp left the cursor hidden, so this frame has to both place and show it. After that a new
    // column costs a move alone, and hiding needs no move.
    EXPECT_EQ(RenderFrame(view, frame, caps), "<3,0><show>");
    EXPECT_EQ(RenderFrame(view, frame, caps), "");
    frame.cursorCol = 4;
    EXPECT_EQ(RenderFrame(view, frame, caps), "<4,0>");
    frame.cursorShown = false;
    EXPECT_EQ(RenderFrame(view, frame, caps), "<hide>");
}

TEST_F(FrameRendererTest, LeavesTheLastCellAloneWhereWritingItWouldScroll)
{
    TerminalView fresh;
    Page two('#');
    Frame frame = FrameOf(two, 2);
    frame.skipLastCell = true;
    const std::string out = RenderFrame(fresh, frame, caps);
    // Two rows are 160 cells; without the bottom right one, 159 remain.
    EXPECT_EQ(std::count(out.begin(), out.end(), '#'), 159);
}

TEST_F(FrameRendererTest, ShowsAsciiStandInsOutsideUtf8WithoutLineDrawing)
{
    caps.utf8 = false;
    TerminalView fresh;
    Page boxes(201, 0x07);
    const std::string out = RenderFrame(fresh, FrameOf(boxes), caps);
    EXPECT_EQ(out, "<0,0>\x1b[f7;b0m" + std::string(80, '+') + "<hide>");
}

// Outside UTF-8, on a terminal with a line-drawing set: lines through the
// set, entered and left only where the glyphs change, and left at the end of
// the frame; blocks as blanks on the colour of their painted part.
TEST_F(FrameRendererTest, DrawsLinesAndBlocksAsNearAsAsciiAllows)
{
    caps.utf8 = false;
    caps.enterLineDrawing = "<in>";
    caps.leaveLineDrawing = "<out>";
    caps.lineDrawing['l'] = 'L';
    caps.lineDrawing['q'] = 'Q';
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint8_t, std::uint8_t>> cells;   // code and attribute from (0, 0)
        std::string expected;
    };
    // A block becomes a blank whose background is the block's foreground: 219 in 0x4E gives b14,
    // 220 in 0x72 gives b2. Codes 205 and 196 share the letter q, so both come out as Q.
    const Case cases[] = {
        {"corner and lines", {{201, 0x1F}, {205, 0x1F}, {196, 0x1F}, {'A', 0x1F}},
         "<0,0>\x1b[f15;b1m<in>LQQ<out>A"},
        {"a line the set lacks", {{179, 0x1F}, {201, 0x1F}}, "<0,0>\x1b[f15;b1m|<in>L<out>"},
        {"full, lower and upper blocks", {{219, 0x4E}, {220, 0x72}, {223, 0x08}},
         "<0,0>\x1b[b14m \x1b[b2m \x1b[b8m "},
        {"a line ends the frame", {{'A', 0x1F}, {196, 0x1F}}, "<0,0>\x1b[f15;b1mA<in>Q<out>"},
    };
    for (const Case& c : cases) {
        Page page(' ', 0x00);
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            page.cells[i * 2] = c.cells[i].first;
            page.cells[i * 2 + 1] = c.cells[i].second;
        }
        TerminalView view;
        RenderFrame(view, FrameOf(Page(' ', 0x00)), caps);
        EXPECT_EQ(RenderFrame(view, FrameOf(page), caps), c.expected) << c.name;
        // If the mode stayed on past the frame, letters written next would appear as line pieces.
        EXPECT_FALSE(view.lineDrawing) << c.name;
    }
}

// Addressing and moves to the right as xterm spells them, colours as f<n>
// and b<n>: which way to the next changed cell is the shortest shows.
RenderCaps XtermMoveCaps()
{
    RenderCaps caps = ReadableCaps();
    // The terminal counts rows and columns from 1, so cell 2 is addressed as "\x1b[1;3H".
    for (int cell = 0; cell < ScreenCells; ++cell)
        caps.moves[cell] = "\x1b[" + std::to_string(cell / ScreenCols + 1) + ";" + std::to_string(cell % ScreenCols + 1) + "H";
    // The index is the number of columns to move. One column has a shorter form without a count.
    caps.rights.assign(ScreenCols, "");
    caps.rights[1] = "\x1b[C";
    for (int n = 2; n < ScreenCols; ++n)
        caps.rights[n] = "\x1b[" + std::to_string(n) + "C";
    return caps;
}

TEST(FrameMoves, TakesTheShortestWayToTheNextChangedCell)
{
    struct Put {
        int col, row;
        char c;
        std::uint8_t attr;
    };
    struct Case {
        const char* name;
        std::vector<Put> puts;
        std::string expected;
    };
    // After the a in column 2 the cursor stands in column 3. Reaching column 40 takes "\x1b[37C",
    // shorter than an address, whereas reaching column 5 is cheapest by writing the two blanks
    // again. Rewriting is ruled out when the cells between are known in other colours, even for a
    // blank that differs in foreground alone.
    const Case cases[] = {
        {"a move to the right on the same row", {{2, 0, 'a', 0x07}, {40, 0, 'b', 0x07}},
         "\x1b[1;3H\x1b[f7ma\x1b[37Cb"},
        {"unchanged cells in the colours set are written again", {{2, 0, 'a', 0x07}, {5, 0, 'b', 0x07}},
         "\x1b[1;3H\x1b[f7ma  b"},
        {"a blank in another foreground is moved over", {{2, 0, 'a', 0x0F}, {4, 0, 'b', 0x0F}},
         "\x1b[1;3H\x1b[f15ma\x1b[Cb"},
        {"cells in other colours are moved over", {{2, 0, 'a', 0x17}, {4, 0, 'b', 0x17}},
         "\x1b[1;3H\x1b[f7;b1ma\x1b[Cb"},
        {"another row is addressed", {{2, 0, 'a', 0x07}, {2, 1, 'b', 0x07}}, "\x1b[1;3H\x1b[f7ma\x1b[2;3Hb"},
        {"a blank before a cell of its colours sets both at once", {{2, 0, ' ', 0x1E}, {3, 0, 'x', 0x1E}},
         "\x1b[1;3H\x1b[f14;b1m x"},
        {"a lone blank sets only its background", {{2, 0, ' ', 0x1E}, {3, 0, 'x', 0x2E}},
         "\x1b[1;3H\x1b[b1m \x1b[f14;b2mx"},
    };
    const RenderCaps caps = XtermMoveCaps();
    for (const Case& c : cases) {
        Page page;
        TerminalView view;
        RenderFrame(view, FrameOf(page, 2), caps);
        for (const Put& p : c.puts)
            page.Put(p.col, p.row, p.c, p.attr);
        EXPECT_EQ(RenderFrame(view, FrameOf(page, 2), caps), c.expected) << c.name;
    }
}

TEST(FramePicture, PaintsEachRowWithItsColoursAndALineEnd)
{
    const RenderCaps caps = ReadableCaps();
    Page page(' ', 0x80);
    page.Put(1, 0, 'K', 0x1F);
    Frame frame = FrameOf(page, 2);
    // One blank, the K and 78 blanks fill the 80 columns. The reset at the row's end clears the
    // colours, so the next row has to set b8 again.
    const std::string row0 = "\x1b[b8m \x1b[f15;b1mK\x1b[b8m" + std::string(78, ' ') + "<reset>\r\n";
    const std::string row1 = "\x1b[b8m" + Blanks + "<reset>\r\n";
    EXPECT_EQ(RenderPicture(frame, caps), row0 + row1);
}

} // namespace
