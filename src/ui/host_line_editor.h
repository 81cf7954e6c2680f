#pragma once
// The line editor over a host text longer than its field: the same keys as
// EditLine (characters added at the end, Backspace takes the last one away,
// Enter, Esc or, where allowed, Down end the edit), the text held as host
// bytes up to a limit, and the field showing its end when the whole does
// not fit, the cut mark in its first cell, so that the cursor stays in view.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/console/key_codes.h"

KeyCode EditHostLine(std::int16_t firstCol, std::int16_t lastCol, std::int16_t row, std::string& text,
                     std::size_t limit, std::uint8_t attr, bool downEnds);
