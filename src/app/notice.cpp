#include "app/notice.h"

#include "ui/form_layout.h"
#include "app/sound_cues.h"
#include "platform/console/console.h"
#include "ui/frames.h"
#include "ui/screen.h"

namespace {

// The box's columns, a blank kept on either side of a line.
constexpr int NoticeLineRoom = NoticeBox.x2 - NoticeBox.x1 - 1;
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
    // The halving rounds down: around 39, 11 characters start at 34 and end at 44, while 10 end at
    // 43.
    return static_cast<std::int16_t>(centre - text.Length() / 2);
}

void ShowNotice(const ShortText& first, const ShortText& second, std::int16_t secondCol, bool sound)
{
    SavedRegion under(UnderNotice.x1, UnderNotice.y1, UnderNotice.x2, UnderNotice.y2);
    SaveRegion(under);
    DrawBox(NoticeBox.x1, NoticeBox.y1, NoticeBox.x2, NoticeBox.y2, BoxAttr, BoxShadowAttr);
    DrawButton(OkButton.x1, OkButton.x2, OkButton.row, "OK", SelectedButtonAttr, ButtonShadowAttr);
    const ShortText firstShown = FittedLine(first);
    WriteAt(CentredCol(BoxCentreCol, firstShown), NoticeFirstRow, firstShown, BoxAttr);
    WriteAt(secondCol, NoticeSecondRow, second, BoxAttr);
    HideCursor();
    PlayCue(Cue::NoticeOpens, sound);
    ReadKey();
    PlayCue(Cue::NoticeCloses, sound);
    ShowCursor();
    RestoreRegion(under);
}
