/*
 * Keeps what the exits need to put the console back, then turns it into the form's empty desktop.
 */
#include "app/screen_setup.h"

#include "ui/form_layout.h"
#include "app/sound_cues.h"
#include "platform/console/console.h"
#include "platform/console/screen_memory.h"
#include "platform/dos/text_files.h"
#include "ui/screen.h"

void SetUpScreen(RunRestore& restore, bool sound)
{
    // Read before the two lines below move the cursor.
    restore.SavedCursor = {GetCursorCol(), GetCursorRow()};
    restore.ScreenSave = SavedRegion(0, 0, ScreenCols, ScreenRows);
    WriteLine("(*) Setting Graph Interface.");
    WriteLine("");
    // Must come before the fill, which overwrites every cell.
    SaveRegion(restore.ScreenSave);
    SetCursorPos(0, 0);
    LoadShellFont();
    DisableBlink();
    FillRect(0, 0, ScreenCols - 1, ScreenRows - 1, Blank, DesktopAttr);
    PlayCue(Cue::Start, sound);
}
