#include "ui/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/console/screen_memory.h"

namespace {

// Cells are addressed as the page lays them out, so a column past 79 is a
// cell of the next row; only the index decides whether a cell exists.
long CellIndex(long col, long row) { return col + row * ScreenCols; }

std::uint8_t* CellAt(long index) { return ScreenBuffer + index * CellBytes; }

// Coordinates are worked out in long, so that a run near the end of the
// 16-bit range goes on leaving the page instead of wrapping back onto it.
void PutCell(long col, long row, char c, std::uint8_t attr)
{
    const long index = CellIndex(col, row);
    if (!InsideScreen(index))
        return;
    CellAt(index)[0] = static_cast<std::uint8_t>(c);
    CellAt(index)[1] = attr;
}

void PaintCell(long col, long row, std::uint8_t attr)
{
    const long index = CellIndex(col, row);
    if (InsideScreen(index))
        CellAt(index)[1] = attr;
}

void PutRun(long col, long row, long count, char c, std::uint8_t attr)
{
    for (long i = 0; i < count; ++i)
        PutCell(col + i, row, c, attr);
}

// Moves count cells as one block, leaving out every cell whose source or
// destination lies off the page.
void MoveCells(long from, long to, long count)
{
    const long first = std::max({0L, -from, -to});
    const long end = std::min({count, ScreenCells - from, ScreenCells - to});
    if (first >= end)
        return;
    std::memmove(CellAt(to + first), CellAt(from + first), (end - first) * CellBytes);
}

} // namespace

void PutChar(std::int16_t col, std::int16_t row, char c, std::uint8_t attr)
{
    PutCell(col, row, c, attr);
}

void FillRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, char c, std::uint8_t attr)
{
    for (long row = y1; row <= y2; ++row)
        PutRun(x1, row, x2 - x1 + 1, c, attr);
}

void FillAttrRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t attr)
{
    for (long row = y1; row <= y2; ++row)
        for (long col = x1; col <= x2; ++col)
            PaintCell(col, row, attr);
}

void FillRun(std::int16_t col, std::int16_t row, std::int16_t n, char c, std::uint8_t attr)
{
    PutRun(col, row, n + 1L, c, attr);
}

void WriteAt(std::int16_t col, std::int16_t row, const ShortText& text, std::uint8_t attr)
{
    for (int i = 1; i <= text.Length(); ++i)
        PutCell(col + i - 1L, row, text.At(i), attr);
}

void ScrollUp(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t attr)
{
    const long width = x2 - x1;
    for (long row = y1 + 1; row <= y2; ++row)
        MoveCells(CellIndex(x1, row), CellIndex(x1, row - 1), width);
    PutRun(x1, y2, width, Blank, attr);
}

void ScrollDown(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t attr)
{
    const long width = x2 - x1;
    for (long row = y2; row >= y1 + 1; --row)
        MoveCells(CellIndex(x1, row - 1), CellIndex(x1, row), width);
    PutRun(x1, y1, width, Blank, attr);
}

std::uint8_t CharAt(std::int16_t col, std::int16_t row)
{
    const long index = CellIndex(col, row);
    return InsideScreen(index) ? CellAt(index)[0] : 0;
}

std::uint8_t AttrAt(std::int16_t col, std::int16_t row)
{
    const long index = CellIndex(col, row);
    return InsideScreen(index) ? CellAt(index)[1] : 0;
}
