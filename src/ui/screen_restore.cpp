/*
 * Puts back the saved screen, then the cursor, with the ROM font restored before or after the two
 * as the caller's order says.
 */
#include "ui/screen_restore.h"

#include "platform/console/console.h"

namespace {

void PutScreenBack(SavedRegion& screenSave, CursorPos savedCursor)
{
    // Needs a region that is still saved: its cells are copied without a check, then released, so
    // a second call needs a new save.
    RestoreRegion(screenSave);
    SetCursorPos(savedCursor.col, savedCursor.row);
}

} // namespace

void RestoreScreen(SavedRegion& screenSave, CursorPos savedCursor, RestoreOrder order)
{
    if (order == RestoreOrder::FontFirst)
        RestoreRomFont();
    PutScreenBack(screenSave, savedCursor);
    if (order == RestoreOrder::FontLast)
        RestoreRomFont();
}
