#pragma once
// Drawing primitives over the text page. Every primitive that writes a
// character writes the attribute it is given with it; none moves the cursor.
// A text that runs past column 79 goes on at column 0 of the next row. A cell
// that would lie outside the 2000 cells of the page is dropped, cell by cell.

#include <cstdint>

#include "platform/text/short_text.h"

constexpr char Blank = ' ';

void PutChar(std::int16_t col, std::int16_t row, char c, std::uint8_t attr);
void FillRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, char c, std::uint8_t attr);
// Paints the cells' attributes; their characters stay.
void FillAttrRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t attr);
void FillRun(std::int16_t col, std::int16_t row, std::int16_t n, char c, std::uint8_t attr);
void WriteAt(std::int16_t col, std::int16_t row, const ShortText& text, std::uint8_t attr);
// The band moves by a row; the row it leaves gets blanks in attr.
void ScrollUp(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t attr);
void ScrollDown(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t attr);

// Reading a cell back (for saved regions and tests); 0 outside the page.
std::uint8_t CharAt(std::int16_t col, std::int16_t row);
std::uint8_t AttrAt(std::int16_t col, std::int16_t row);
