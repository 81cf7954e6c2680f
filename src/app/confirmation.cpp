#include "app/confirmation.h"

#include "app/notice.h"
#include "app/sound_cues.h"
#include "platform/console.h"
#include "ui/frames.h"
#include "ui/screen.h"

namespace {

constexpr std::uint8_t BoxAttr = 0x4E;
constexpr std::uint8_t BoxShadowAttr = 0x70;
constexpr std::uint8_t ValueAttr = 0x4B;
constexpr std::uint8_t SelectedAttr = 0xB0;
constexpr std::uint8_t OtherAttr = 0x30;
constexpr std::uint8_t ButtonShadowAttr = 0x40;

void DrawButtons(bool yesSelected)
{
    DrawButton(16, 36, 14, "YES", yesSelected ? SelectedAttr : OtherAttr, ButtonShadowAttr);
    DrawButton(42, 62, 14, "NO", yesSelected ? OtherAttr : SelectedAttr, ButtonShadowAttr);
}

void DrawQuestion()
{
    DrawBox(12, 8, 67, 15, BoxAttr, BoxShadowAttr);
    TextAttr = BoxAttr;
    WriteAt(26, 9, "DO YOU REALLY WANT TO SEND");
    TextAttr = ValueAttr;
    WriteAt(CentredCol(39, Form.FilePath), 10, Form.FilePath);
    TextAttr = BoxAttr;
    WriteAt(35, 11, "TO ECHO");
    TextAttr = ValueAttr;
    const ShortText echo = "[" + Form.EchoName + "]";
    WriteAt(CentredCol(38, Form.EchoName), 12, echo);
}

} // namespace

FormOutcome RunConfirmation()
{
    PlayCue(Cue::DescriptionDone);
    DrawQuestion();
    DrawButtons(true);
    HideCursor();
    Form.YesSelected = true;

    KeyCode key;
    do {
        key = ReadKey();
        if (key == KeyLeft || key == KeyRight) {
            Form.YesSelected = key == KeyLeft;
            DrawButtons(Form.YesSelected);
        }
    } while (key != KeyEnter && key != KeyEsc);

    PlayCue(Cue::ConfirmationEnds);
    ShowCursor();
    return key == KeyEnter && Form.YesSelected ? FormOutcome::Confirmed : FormOutcome::Declined;
}
