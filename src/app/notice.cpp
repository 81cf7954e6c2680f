#include "app/notice.h"

#include "app/form_attrs.h"
#include "app/sound_cues.h"
#include "platform/console/console.h"
#include "ui/frames.h"
#include "ui/screen.h"

namespace {

// The box's columns, a blank kept on either side of a line.
constexpr int NoticeLineRoom = 37;
const ShortText CutMark = "...";

// A line longer than the box keeps its start and its end, the cut marked:
// a path keeps its drive and its file name.
ShortText FittedLine(const ShortText& line)
{
    if (line.Length() <= NoticeLineRoom)
        return line;
    const int kept = NoticeLineRoom - CutMark.Length();
    const int head = kept / 2;
    return Left(line, head) + CutMark + Copy(line, line.Length() - (kept - head) + 1, kept - head);
}

} // namespace

std::int16_t CentredCol(std::int16_t centre, const ShortText& text)
{
    return static_cast<std::int16_t>(centre - text.Length() / 2);
}

void ShowNotice(const ShortText& first, const ShortText& second, std::int16_t secondCol)
{
    SavedRegion under(20, 8, 60, 16);   // the box with its shadow
    SaveRegion(under);
    DrawBox(20, 8, 58, 15, BoxAttr, BoxShadowAttr);
    DrawButton(24, 54, 13, "OK", SelectedButtonAttr, ButtonShadowAttr);
    TextAttr = BoxAttr;
    const ShortText firstShown = FittedLine(first);
    WriteAt(CentredCol(39, firstShown), 10, firstShown);
    WriteAt(secondCol, 11, second);
    HideCursor();
    PlayCue(Cue::NoticeOpens);
    ReadKey();
    PlayCue(Cue::NoticeCloses);
    ShowCursor();
    RestoreRegion(under);
}
