/*
 * Draws boxes, titled panels and buttons by writing characters and attributes to the text page
 * through the screen primitives. A box or panel is filled first and then gets its shadow, which
 * takes up one more column on the right and one more row below. Nothing here keeps the cells that
 * are overwritten, so a caller that wants them back runs SaveRegion before drawing.
 */
#include "ui/frames.h"

#include "ui/screen.h"
#include "ui/title_row.h"

namespace {

constexpr char LowerHalfBlock = static_cast<char>(220);
constexpr char FullBlock = static_cast<char>(219);
constexpr char UpperHalfBlock = static_cast<char>(223);

// Where a text of the given length starts when centred over x1 .. x2.
int CentredStart(std::int16_t x1, std::int16_t x2, int length)
{
    // The result is an offset from x1, not a column: columns 10 .. 30 and a length of 5 give
    // HalfDown(15) + 1 = 8, so the text starts at column 18. A text longer than its room can give
    // a negative offset.
    return HalfDown(x2 - x1 - length) + 1;
}

} // namespace

void DrawShadow(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                std::uint8_t shadowAttr)
{
    PutChar(x2 + 1, y1, LowerHalfBlock, shadowAttr);
    for (int row = y1 + 1; row <= y2; ++row)
        PutChar(x2 + 1, row, FullBlock, shadowAttr);
    // FillRun writes n + 1 cells, so this reaches from x1 + 1 to x2 + 1 and closes the corner
    // below the right edge.
    FillRun(x1 + 1, y2 + 1, x2 - x1, UpperHalfBlock, shadowAttr);
}

void DrawBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
             std::uint8_t fillAttr, std::uint8_t shadowAttr)
{
    FillRect(x1, y1, x2, y2, Blank, fillAttr);
    DrawShadow(x1, y1, x2, y2, shadowAttr);
}

void DrawPanel(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
               const ShortText& title, std::uint8_t titleAttr, std::uint8_t bodyAttr,
               std::uint8_t shadowAttr)
{
    DrawTitleRow(x1, y1, x2, CentredStart(x1, x2, title.Length()), title, titleAttr);
    FillRect(x1, y1 + 1, x2, y2, Blank, bodyAttr);
    DrawShadow(x1, y1, x2, y2, shadowAttr);
}

void DrawButton(std::int16_t x1, std::int16_t x2, std::int16_t row, const ShortText& text,
                std::uint8_t attr, std::uint8_t shadowAttr)
{
    FillRun(x1, row, x2 - x1, Blank, attr);
    // The same cells as DrawShadow gives for a window of one row.
    PutChar(x2 + 1, row, LowerHalfBlock, shadowAttr);
    FillRun(x1 + 1, row + 1, x2 - x1, UpperHalfBlock, shadowAttr);
    WriteAt(x1 + CentredStart(x1, x2, text.Length()), row, text, attr);
}
