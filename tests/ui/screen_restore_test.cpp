/*
 * Checks that a page saved, overwritten and then restored comes back cell for cell, with the
 * cursor where asked and the shell font gone, in both restore orders.
 */
#include "ui/screen_restore.h"

#include <gtest/gtest.h>

#include "platform/console/console.h"
#include "platform/console/scripted_console.h"
#include "screen_probe.h"

namespace {

TEST(ScreenRestore, EitherOrderPutsEverythingBack)
{
    struct Case { const char* name; RestoreOrder order; };
    const Case cases[] = {
        {"font first", RestoreOrder::FontFirst},
        {"font last", RestoreOrder::FontLast},
    };
    for (const Case& c : cases) {
        ResetScriptedConsole();
        FillPattern();
        const Snapshot before = TakeSnapshot();
        SavedRegion screenSave{0, 0, 80, 25};
        SaveRegion(screenSave);
        SetCursorPos(0, 0);
        LoadShellFont();
        DisableBlink();
        // The pattern's attributes run from 1 to 23 and are never 0x80, so this changes all 2000
        // cells, and a cell that the restore misses cannot match the snapshot.
        FillRect(0, 0, 79, 24, Blank, 0x80);

        RestoreScreen(screenSave, CursorPos{12, 21}, c.order);

        EXPECT_EQ(TakeSnapshot(), before) << c.name;
        EXPECT_FALSE(Trace().shellFont) << c.name;
        EXPECT_TRUE(Trace().blinkDisabled) << c.name << ": blinking stays off";
        EXPECT_EQ(Trace().cursorCol, 12) << c.name;
        EXPECT_EQ(Trace().cursorRow, 21) << c.name;
        EXPECT_EQ(screenSave.x2, 80) << c.name << ": the record keeps its bounds";
    }
}

} // namespace
