#pragma once
// Putting the screen back on the way out: the adapter's font, the whole
// screen saved at set-up, and the cursor, in the order that each exit names.

#include <cstdint>

#include "ui/frames.h"

struct CursorPos {
    std::uint8_t col = 0, row = 0;
};

enum class RestoreOrder { FontFirst, FontLast };

void RestoreScreen(SavedRegion& screenSave, CursorPos savedCursor, RestoreOrder order);
