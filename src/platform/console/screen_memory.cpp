/*
 * The one text page, 4000 bytes, all zero at program start.
 */
#include "platform/console/screen_memory.h"

std::uint8_t ScreenBuffer[ScreenCells * CellBytes];
