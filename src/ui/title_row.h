#pragma once
// The title row shared by the panels and the list box, and the halving by
// which titles and button texts are centred.

#include <cstdint>

#include "platform/text/short_text.h"

// n / 2 rounded down, also for a negative n (a text longer than its room).
constexpr int HalfDown(int n) { return n >= 0 ? n / 2 : -((1 - n) / 2); }

// Row y, columns x1 .. x2, in attr: blanks from x1 to x1 + p, the title
// from x1 + p on, blanks after it up to x2.
void DrawTitleRow(std::int16_t x1, std::int16_t y, std::int16_t x2, std::int16_t p,
                  const ShortText& title, std::uint8_t attr);
