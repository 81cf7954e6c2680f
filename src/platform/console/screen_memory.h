#pragma once
// The colour text page of the PC: 80 x 25 cells of two bytes each, the
// character code first, then the attribute. Cell (column, row) begins at
// byte column * 2 + row * 160. The console shows this page; everything
// that draws writes here.

#include <cstdint>

constexpr int ScreenCols = 80;
constexpr int ScreenRows = 25;
constexpr int ScreenCells = ScreenCols * ScreenRows;
constexpr int CellBytes = 2;
constexpr int RowBytes = ScreenCols * CellBytes;

inline std::uint8_t ScreenBuffer[ScreenCells * CellBytes];

// Byte offset of a cell, counting cells on past the end of a row.
constexpr int CellOffset(int col, int row) { return col * CellBytes + row * RowBytes; }

// True for a cell index (col + row * 80) that lies among the 2000 cells.
constexpr bool InsideScreen(long cellIndex) { return cellIndex >= 0 && cellIndex < ScreenCells; }
