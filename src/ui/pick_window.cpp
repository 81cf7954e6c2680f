/*
 * Wraps ListBox between saving and restoring the cells it covers, with the cursor hidden while it
 * runs.
 */
#include "ui/pick_window.h"

#include "platform/console/console.h"
#include "ui/frames.h"

void PickFromList(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, const PickList& list,
                  const ShortText& title, ShortText& result, ListBoxAttrs attrs)
{
    // The right edge is exclusive and the bottom inclusive, so x2 + 2 and y2 + 1 just take in the
    // shadow.
    SavedRegion region{x1, y1, static_cast<std::int16_t>(x2 + 2), static_cast<std::int16_t>(y2 + 1)};
    SaveRegion(region);
    HideCursor();
    ListBox(x1, y1, x2, y2, list, title, result, attrs);
    ShowCursor();
    RestoreRegion(region);
}
