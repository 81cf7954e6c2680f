/*
 * Fills the saved screen and cursor in Shell, which the exits need, before anything on the display
 * is changed.
 */
#include "app/screen_setup.h"

#include "app/form_attrs.h"
#include "app/form_state.h"
#include "app/sound_cues.h"
#include "platform/console/console.h"
#include "platform/console/screen_memory.h"
#include "platform/dos/text_files.h"
#include "ui/screen.h"

void SetUpScreen()
{
    // Taken before the two lines below move the cursor; the screen is saved after them and so
    // includes them.
    Shell.SavedCursor = {GetCursorCol(), GetCursorRow()};
    Shell.ScreenSave = SavedRegion(0, 0, ScreenCols, ScreenRows);
    WriteLine("(*) Setting Graph Interface.");
    WriteLine("");
    SaveRegion(Shell.ScreenSave);
    SetCursorPos(0, 0);
    LoadShellFont();
    DisableBlink();
    TextAttr = DesktopAttr;
    FillRect(0, 0, ScreenCols - 1, ScreenRows - 1, Blank);
    PlayCue(Cue::Start);
}
