#pragma once
// Turns the text page into the bytes that bring the terminal up to date.
// The view remembers what the terminal shows; a frame sends only the cells
// that look different and changes colours only where they change. To reach
// the next cell that differs it takes the shortest of the moves the terminal
// offers, or writes the unchanged cells between again where the colours set
// show them as they are.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/screen_memory.h"
#include "platform/terminal/colour_map.h"
#include "platform/terminal/glyph_map.h"

// What the renderer needs to know about the terminal.
struct RenderCaps {
    // Cursor addressing of each cell, col + row * 80, made from terminfo's
    // cup when a frame first needs it: a start needs only a few of the 2,000.
    std::string cursorAddress;
    mutable std::vector<std::string> moves;
    std::vector<std::string> rights;       // [n]: the cursor n columns right; empty: none
    std::string hideCursor, showCursor;
    std::string resetAttributes;
    std::array<std::string, 16> foreground, background;   // SGR parameters of each colour
    bool utf8 = true;
    // Outside UTF-8, the terminal's line-drawing set: the byte it draws for
    // each VT100 letter (0 where it has none), and how the set is entered
    // and left. Empty throughout when the terminal has none.
    std::array<char, 128> lineDrawing{};
    std::string enterLineDrawing, leaveLineDrawing;
};

void FillColours(RenderCaps& caps, ColourDepth depth);

// The addressing of a cell, col + row * 80.
std::string_view CellMove(const RenderCaps& caps, int cell);

struct ShownCell {
    std::string_view glyph;   // empty: not known
    std::uint8_t attr = 0;
    bool lineDrawing = false; // the glyph is a byte of the line-drawing set
};

struct TerminalView {
    std::array<ShownCell, ScreenCells> cells{};
    int cursorCol = -1, cursorRow = -1;   // -1: not known
    int fg = -1, bg = -1;                 // -1: not known
    int cursorShown = -1;                 // 0 hidden, 1 shown, -1 not known
    bool lineDrawing = false;             // the line-drawing set is in use; left at the end of each frame
};

// After the terminal was cleared or written to by others: nothing is known.
void ForgetView(TerminalView& view);

struct Frame {
    const std::uint8_t* page = nullptr;   // ScreenBuffer's layout
    int rows = ScreenRows;                // rows shown from the top
    CharSet charset = CharSet::Rom;
    bool cursorShown = true;
    int cursorCol = -1, cursorRow = -1;   // -1: nowhere
    bool skipLastCell = false;            // writing the terminal's last cell would scroll it
};

std::string RenderFrame(TerminalView& view, const Frame& frame, const RenderCaps& caps);

// The frame as plain lines for the normal screen, each ended by the
// attribute reset and a line break.
std::string RenderPicture(const Frame& frame, const RenderCaps& caps);
