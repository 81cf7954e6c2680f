#pragma once
// Reading the text page back in tests: rows as text, attributes, and whole
// snapshots to compare with.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console/screen_memory.h"
#include "ui/screen.h"

// Columns from .. to of a row as the characters that stand there.
inline std::string RowText(int row, int from = 0, int to = ScreenCols - 1)
{
    std::string text;
    for (int col = from; col <= to; ++col)
        text += static_cast<char>(CharAt(col, row));
    return text;
}

// True when every cell of columns from .. to of the row has the attribute.
inline bool RowHasAttr(int row, int from, int to, std::uint8_t attr)
{
    for (int col = from; col <= to; ++col)
        if (AttrAt(col, row) != attr)
            return false;
    return true;
}

using Snapshot = std::vector<std::uint8_t>;

inline Snapshot TakeSnapshot()
{
    return Snapshot(ScreenBuffer, ScreenBuffer + sizeof ScreenBuffer);
}

// Every cell different from its neighbours: character and attribute both
// come from the cell's index, so a moved or lost cell shows.
inline void FillPattern()
{
    for (int i = 0; i < ScreenCells; ++i) {
        ScreenBuffer[i * CellBytes] = static_cast<std::uint8_t>('!' + i % 90);
        ScreenBuffer[i * CellBytes + 1] = static_cast<std::uint8_t>(i / 90 + 1);
    }
}

inline void ClearPage(std::uint8_t attr = 0x80)
{
    for (int i = 0; i < ScreenCells; ++i) {
        ScreenBuffer[i * CellBytes] = ' ';
        ScreenBuffer[i * CellBytes + 1] = attr;
    }
}

// The cells of the page that differ from the snapshot, as "col,row" names.
inline std::vector<std::string> ChangedCells(const Snapshot& before)
{
    std::vector<std::string> changed;
    for (int i = 0; i < ScreenCells; ++i)
        if (std::memcmp(&before[i * CellBytes], &ScreenBuffer[i * CellBytes], CellBytes) != 0)
            changed.push_back(std::to_string(i % ScreenCols) + "," + std::to_string(i / ScreenCols));
    return changed;
}
