#include "platform/terminal/frame_renderer.h"

#include "platform/terminal/capability_strings.h"

namespace {

constexpr std::string_view BlankGlyph = " ";
constexpr std::string_view Csi = "\x1b[";

int Foreground(std::uint8_t attr) { return attr & 0x0F; }
// Bit 7 is always a bright background: blinking is never shown.
int Background(std::uint8_t attr) { return attr >> 4; }

struct PageCell {
    std::string_view glyph;
    std::uint8_t attr;
    bool lineDrawing = false;
};

// A blank shows only its background, whatever its foreground.
bool LooksSame(const ShownCell& shown, const PageCell& cell)
{
    if (shown.glyph.empty() || shown.glyph != cell.glyph || shown.lineDrawing != cell.lineDrawing ||
        Background(shown.attr) != Background(cell.attr))
        return false;
    return cell.glyph == BlankGlyph || Foreground(shown.attr) == Foreground(cell.attr);
}

// Sets the colours of the next cell where they differ from the terminal's.
void SetColours(std::string& out, int& fg, int& bg, std::uint8_t attr, bool blank, const RenderCaps& caps)
{
    std::string params;
    const int wantFg = Foreground(attr), wantBg = Background(attr);
    if (!blank && wantFg != fg && !caps.foreground[wantFg].empty()) {
        params = caps.foreground[wantFg];
        fg = wantFg;
    }
    if (wantBg != bg && !caps.background[wantBg].empty()) {
        if (!params.empty())
            params += ';';
        params += caps.background[wantBg];
        bg = wantBg;
    }
    if (!params.empty()) {
        out += Csi;
        out += params;
        out += 'm';
    }
}

// A block painted in its foreground colour: a blank on that background.
std::uint8_t PaintedBlank(std::uint8_t attr)
{
    return static_cast<std::uint8_t>(Foreground(attr) << 4 | Foreground(attr));
}

// How the cell is drawn: as its UTF-8 character, or, where the terminal
// shows only ASCII, as near as it allows.
PageCell CellOf(const Frame& frame, int col, int row, const RenderCaps& caps)
{
    const std::uint8_t code = frame.page[CellOffset(col, row)];
    const std::uint8_t attr = frame.page[CellOffset(col, row) + 1];
    if (caps.utf8)
        return {GlyphFor(code, frame.charset, true), attr};
    if (IsBlockGlyph(code))
        return {BlankGlyph, PaintedBlank(attr)};
    const char letter = LineDrawingLetter(code, frame.charset);
    if (letter != 0 && caps.lineDrawing[static_cast<unsigned char>(letter)] != 0)
        return {std::string_view(&caps.lineDrawing[static_cast<unsigned char>(letter)], 1), attr, true};
    return {GlyphFor(code, frame.charset, false), attr};
}

// Enters or leaves the line-drawing set as the next glyph needs.
void SetLineDrawing(std::string& out, bool& on, bool wanted, const RenderCaps& caps)
{
    if (on == wanted)
        return;
    out += wanted ? caps.enterLineDrawing : caps.leaveLineDrawing;
    on = wanted;
}

// A blank shows only its background; but when the next cell is written in
// the same colours, its foreground is set along with the blank's background,
// in one sequence instead of two.
bool ForegroundShows(const TerminalView& view, const Frame& frame, int cell, const PageCell& wanted,
                     const RenderCaps& caps)
{
    if (wanted.glyph != BlankGlyph)
        return true;
    const int col = cell % ScreenCols, row = cell / ScreenCols;
    if (col + 1 >= ScreenCols || Background(wanted.attr) == view.bg)
        return false;
    const PageCell next = CellOf(frame, col + 1, row, caps);
    return next.attr == wanted.attr && next.glyph != BlankGlyph && !LooksSame(view.cells[cell + 1], next);
}

// The unchanged cells from the cursor up to col, written again, when they
// stand in the colours and the character set in use; empty when they do not. A blank is held to its
// foreground as well, so that no cell takes on another colour, not even one
// that shows only under a block cursor.
std::string Rewrite(const TerminalView& view, const Frame& frame, int col, int row, const RenderCaps& caps,
                    std::size_t mostBytes)
{
    std::string cells;
    for (int c = view.cursorCol; c < col; ++c) {
        const PageCell shown = CellOf(frame, c, row, caps);
        const bool sameColours = Background(shown.attr) == view.bg && Foreground(shown.attr) == view.fg;
        if (!sameColours || shown.lineDrawing != view.lineDrawing || cells.size() + shown.glyph.size() >= mostBytes)
            return {};
        cells += shown.glyph;
    }
    return cells;
}

// The shortest way from the cursor to (col, row): the terminal's addressing,
// a move to the right on the same row, or the cells between written again.
void MoveTo(std::string& out, const TerminalView& view, const Frame& frame, int col, int row,
            const RenderCaps& caps)
{
    std::string_view best = CellMove(caps, col + row * ScreenCols);
    if (view.cursorRow != row || view.cursorCol < 0 || view.cursorCol > col) {
        out += best;
        return;
    }
    const std::size_t distance = static_cast<std::size_t>(col - view.cursorCol);
    if (distance < caps.rights.size() && !caps.rights[distance].empty() && caps.rights[distance].size() < best.size())
        best = caps.rights[distance];
    const std::string cells = Rewrite(view, frame, col, row, caps, best.size());
    out += cells.empty() ? best : std::string_view(cells);
}

void PlaceCursor(std::string& out, TerminalView& view, const Frame& frame, const RenderCaps& caps)
{
    const bool inside = frame.cursorCol >= 0 && frame.cursorCol < ScreenCols && frame.cursorRow >= 0 &&
                        frame.cursorRow < frame.rows;
    if (!frame.cursorShown || !inside) {
        if (view.cursorShown != 0)
            out += caps.hideCursor;
        view.cursorShown = 0;
        return;
    }
    if (view.cursorCol != frame.cursorCol || view.cursorRow != frame.cursorRow) {
        out += CellMove(caps, frame.cursorCol + frame.cursorRow * ScreenCols);
        view.cursorCol = frame.cursorCol;
        view.cursorRow = frame.cursorRow;
    }
    if (view.cursorShown != 1)
        out += caps.showCursor;
    view.cursorShown = 1;
}

} // namespace

void FillColours(RenderCaps& caps, ColourDepth depth)
{
    for (int c = 0; c < 16; ++c) {
        caps.foreground[c] = ForegroundParams(c, depth);
        caps.background[c] = BackgroundParams(c, depth);
    }
}

std::string_view CellMove(const RenderCaps& caps, int cell)
{
    if (caps.moves.size() != ScreenCells)
        caps.moves.resize(ScreenCells);
    std::string& move = caps.moves[cell];
    if (move.empty() && !caps.cursorAddress.empty())
        move = CursorAddress(caps.cursorAddress, cell % ScreenCols, cell / ScreenCols);
    return move;
}

void ForgetView(TerminalView& view)
{
    view = TerminalView{};
}

std::string RenderFrame(TerminalView& view, const Frame& frame, const RenderCaps& caps)
{
    std::string out;
    const int lastCell = ScreenCols * frame.rows - 1;
    for (int row = 0; row < frame.rows; ++row) {
        for (int col = 0; col < ScreenCols; ++col) {
            const int cell = col + row * ScreenCols;
            if (frame.skipLastCell && cell == lastCell)
                continue;
            const PageCell wanted = CellOf(frame, col, row, caps);
            if (LooksSame(view.cells[cell], wanted))
                continue;
            if (view.cursorCol != col || view.cursorRow != row)
                MoveTo(out, view, frame, col, row, caps);
            SetColours(out, view.fg, view.bg, wanted.attr, !ForegroundShows(view, frame, cell, wanted, caps), caps);
            SetLineDrawing(out, view.lineDrawing, wanted.lineDrawing, caps);
            out += wanted.glyph;
            view.cells[cell] = {wanted.glyph, wanted.attr, wanted.lineDrawing};
            // Past the last column the terminal's cursor waits to wrap: not known.
            view.cursorCol = col + 1 < ScreenCols ? col + 1 : -1;
            view.cursorRow = col + 1 < ScreenCols ? row : -1;
        }
    }
    // Whatever writes on the terminal next finds its own character set.
    SetLineDrawing(out, view.lineDrawing, false, caps);
    PlaceCursor(out, view, frame, caps);
    return out;
}

std::string RenderPicture(const Frame& frame, const RenderCaps& caps)
{
    std::string out;
    for (int row = 0; row < frame.rows; ++row) {
        int fg = -1, bg = -1;
        bool lineDrawing = false;
        for (int col = 0; col < ScreenCols; ++col) {
            const PageCell cell = CellOf(frame, col, row, caps);
            SetColours(out, fg, bg, cell.attr, cell.glyph == BlankGlyph, caps);
            SetLineDrawing(out, lineDrawing, cell.lineDrawing, caps);
            out += cell.glyph;
        }
        SetLineDrawing(out, lineDrawing, false, caps);
        out += caps.resetAttributes;
        out += "\r\n";
    }
    return out;
}
