#include "app/notice.h"

#include "app/form_state.h"
#include "app/sound_cues.h"
#include "platform/console.h"
#include "ui/frames.h"
#include "ui/screen.h"

namespace {

constexpr std::uint8_t BoxAttr = 0x4E;
constexpr std::uint8_t BoxShadowAttr = 0x70;
constexpr std::uint8_t ButtonAttr = 0xB0;
constexpr std::uint8_t ButtonShadowAttr = 0x40;

} // namespace

std::int16_t CentredCol(std::int16_t centre, const ShortText& text)
{
    return static_cast<std::int16_t>(centre - text.Length() / 2);
}

void ShowNotice(const ShortText& first, const ShortText& second, std::int16_t secondCol)
{
    Form.NoticeSave = {20, 8, 60, 16};
    SaveRegion(Form.NoticeSave);
    DrawBox(20, 8, 58, 15, BoxAttr, BoxShadowAttr);
    DrawButton(24, 54, 13, "OK", ButtonAttr, ButtonShadowAttr);
    TextAttr = BoxAttr;
    WriteAt(CentredCol(39, first), 10, first);
    WriteAt(secondCol, 11, second);
    HideCursor();
    PlayCue(Cue::NoticeOpens);
    ReadKey();
    PlayCue(Cue::NoticeCloses);
    ShowCursor();
    RestoreRegion(Form.NoticeSave);
}
