/*
 * Edits a host text that may be longer than its field on the screen. Each pass splits the text
 * into cells, shows the end that fits, puts the cursor behind it and applies one key to the bytes,
 * so the text itself carries the state from pass to pass. Changes are made in place and stay after
 * Esc; the caller tells how the edit ended by the returned key.
 */
#include "ui/host_line_editor.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/console/console.h"
#include "platform/text/host_text_cells.h"
#include "ui/line_editor.h"
#include "ui/screen.h"

namespace {

// The cells the field shows: all of them when they leave the cursor a cell
// at the field's end, else the cut mark and as many of the last ones.
std::string VisibleCells(const std::vector<HostCell>& cells, std::size_t room)
{
    std::string shown;
    // The mark takes one cell of the room, hence the + 1: with a room of 10 and 13 cells, first is
    // 4, and the mark plus cells 4 .. 12 make 10 characters.
    const std::size_t first = cells.size() > room ? cells.size() - room + 1 : 0;
    if (first > 0)
        shown += CutMarkCell;
    for (std::size_t i = first; i < cells.size(); ++i)
        shown += cells[i].cell;
    return shown;
}

} // namespace

KeyCode EditHostLine(std::int16_t firstCol, std::int16_t lastCol, std::int16_t row, std::string& text,
                     std::size_t limit, std::uint8_t attr, bool downEnds)
{
    // lastCol must not lie before firstCol: the cast would turn a negative difference into a huge
    // room.
    const std::size_t room = static_cast<std::size_t>(lastCol - firstCol);
    KeyCode key = 0;
    do {
        const std::vector<HostCell> cells = HostCells(text);
        const std::string shown = VisibleCells(cells, room);
        FillRect(firstCol, row, lastCol, row, Blank, attr);
        WriteAt(firstCol, row, ShortText(shown), attr);
        SetCursorPos(static_cast<std::uint8_t>(firstCol + shown.size()), static_cast<std::uint8_t>(row));
        key = ReadKey();
        if (key == KeyBackspace) {
            // One cell may stand for several host bytes; they go together, so that no part of a
            // character stays behind.
            if (!cells.empty())
                text.erase(text.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(cells.back().bytes, text.size())), text.end());
        } else if (key != KeyEnter && key != KeyEsc && KeyChar(key) != 0) {
            const std::string bytes = HostBytesOfChar(static_cast<char>(KeyChar(key)));
            // A character goes in with its whole byte sequence or not at all: at 9 of 10 bytes,
            // one of two bytes is refused.
            if (text.size() + bytes.size() <= limit)
                text += bytes;
        }
    } while (!EndsEdit(key, downEnds));
    return key;
}
