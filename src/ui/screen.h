#pragma once
// Drawing primitives over the text page. Every primitive that writes a
// character writes TextAttr with it; none moves the cursor. A text that runs
// past column 79 goes on at column 0 of the next row. A cell that would lie
// outside the 2000 cells of the page is dropped, cell by cell.
//
// TextAttr, the attribute of all drawing, is the one global of the text
// screen besides the page itself: callers set it before they draw with these
// primitives. The frames, the line editor and the list box take the
// attributes of what they draw as arguments, and leave TextAttr at the one
// they used last.

#include <cstdint>

#include "platform/text/short_text.h"

extern std::uint8_t TextAttr;

constexpr std::uint8_t NormalAttr = 0x07;
constexpr char Blank = ' ';

void PutChar(std::int16_t col, std::int16_t row, char c);
void FillRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, char c);
void FillAttrRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void FillRun(std::int16_t col, std::int16_t row, std::int16_t n, char c);
void WriteAt(std::int16_t col, std::int16_t row, const ShortText& text);
void ScrollUp(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void ScrollDown(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Reading a cell back (for saved regions and tests); 0 outside the page.
std::uint8_t CharAt(std::int16_t col, std::int16_t row);
std::uint8_t AttrAt(std::int16_t col, std::int16_t row);
