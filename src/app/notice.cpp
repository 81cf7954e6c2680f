/*
 * Draws a box over a saved part of the screen, waits for one key and puts that part back. The
 * first line is centred here, while the caller places the second.
 */
#include "app/notice.h"

#include "app/form_attrs.h"
#include "app/sound_cues.h"
#include "platform/console/console.h"
#include "ui/frames.h"
#include "ui/screen.h"

std::int16_t CentredCol(std::int16_t centre, const ShortText& text)
{
    // The halving rounds down: around 39, 11 characters start at 34 and end at 44, while 10 end at
    // 43.
    return static_cast<std::int16_t>(centre - text.Length() / 2);
}

void ShowNotice(const ShortText& first, const ShortText& second, std::int16_t secondCol)
{
    SavedRegion under(20, 8, 60, 16);   // the box with its shadow
    SaveRegion(under);
    DrawBox(20, 8, 58, 15, BoxAttr, BoxShadowAttr);
    DrawButton(24, 54, 13, "OK", SelectedButtonAttr, ButtonShadowAttr);
    TextAttr = BoxAttr;
    WriteAt(CentredCol(39, first), 10, first);
    WriteAt(secondCol, 11, second);
    HideCursor();
    PlayCue(Cue::NoticeOpens);
    ReadKey();
    PlayCue(Cue::NoticeCloses);
    ShowCursor();
    RestoreRegion(under);
}
