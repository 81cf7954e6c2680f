#pragma once
// Pictures of the text screen as the adapter shows it with the shell font
// loaded and blinking off: 8 x 16 pixels a cell, 640 x 400 in all.

#include <cstdint>

#include "picture/image.h"

constexpr int CellWidth = 8;
constexpr int CellHeight = 16;

// One of the 16 colours of the colour text modes.
Rgb TextColour(int index);

// Draws the 80 x 25 cells (character, then attribute, as on the text page):
// the low nibble of the attribute is the foreground, the high nibble the
// background, bit 7 a bright one.
Image RenderScreen(const std::uint8_t* cells);
