#include "platform/terminal/frame_renderer.h"

namespace {

constexpr std::string_view BlankGlyph = " ";
constexpr std::string_view Csi = "\x1b[";

int Foreground(std::uint8_t attr) { return attr & 0x0F; }
// Bit 7 is always a bright background: blinking is never shown.
int Background(std::uint8_t attr) { return attr >> 4; }

// A blank shows only its background, whatever its foreground.
bool LooksSame(const ShownCell& shown, std::string_view glyph, std::uint8_t attr)
{
    if (shown.glyph.empty() || shown.glyph != glyph || Background(shown.attr) != Background(attr))
        return false;
    return glyph == BlankGlyph || Foreground(shown.attr) == Foreground(attr);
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
        out += caps.moves[frame.cursorCol + frame.cursorRow * ScreenCols];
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
            const std::uint8_t code = frame.page[CellOffset(col, row)];
            const std::uint8_t attr = frame.page[CellOffset(col, row) + 1];
            const std::string_view glyph = GlyphFor(code, frame.charset, caps.utf8);
            if (LooksSame(view.cells[cell], glyph, attr))
                continue;
            if (view.cursorCol != col || view.cursorRow != row)
                out += caps.moves[cell];
            SetColours(out, view.fg, view.bg, attr, glyph == BlankGlyph, caps);
            out += glyph;
            view.cells[cell] = {glyph, attr};
            // Past the last column the terminal's cursor waits to wrap: not known.
            view.cursorCol = col + 1 < ScreenCols ? col + 1 : -1;
            view.cursorRow = col + 1 < ScreenCols ? row : -1;
        }
    }
    PlaceCursor(out, view, frame, caps);
    return out;
}

std::string RenderPicture(const Frame& frame, const RenderCaps& caps)
{
    std::string out;
    for (int row = 0; row < frame.rows; ++row) {
        int fg = -1, bg = -1;
        for (int col = 0; col < ScreenCols; ++col) {
            const std::uint8_t code = frame.page[CellOffset(col, row)];
            const std::uint8_t attr = frame.page[CellOffset(col, row) + 1];
            const std::string_view glyph = GlyphFor(code, frame.charset, caps.utf8);
            SetColours(out, fg, bg, attr, glyph == BlankGlyph, caps);
            out += glyph;
        }
        out += caps.resetAttributes;
        out += "\r\n";
    }
    return out;
}
