/*
 * Writes a whole title row in one attribute, from left to right.
 */
#include "ui/title_row.h"

#include "ui/screen.h"

void DrawTitleRow(std::int16_t x1, std::int16_t y, std::int16_t x2, std::int16_t p,
                  const ShortText& title, std::uint8_t attr)
{
    const int length = title.Length();
    // Covers p + 1 cells, so the title's first character overwrites the last blank.
    FillRun(x1, y, p, Blank, attr);
    WriteAt(x1 + p, y, title, attr);
    // For columns 10 .. 30, p = 8 and a length of 5, this fills 23 .. 30.
    FillRun(x1 + p + length, y, x2 - x1 - p - length, Blank, attr);
}
