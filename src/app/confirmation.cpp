#include "app/confirmation.h"

#include "app/form_attrs.h"
#include "app/notice.h"
#include "app/sound_cues.h"
#include "platform/console/console.h"
#include "ui/frames.h"
#include "ui/screen.h"

namespace {

void DrawButtons(bool yesSelected)
{
    DrawButton(16, 36, 14, "YES", yesSelected ? SelectedButtonAttr : OtherButtonAttr, ButtonShadowAttr);
    DrawButton(42, 62, 14, "NO", yesSelected ? OtherButtonAttr : SelectedButtonAttr, ButtonShadowAttr);
}

constexpr int BoxCells = 54;   // inside the box, columns 13 to 66

void DrawQuestion(const BatchForm& form)
{
    DrawBox(12, 8, 67, 15, BoxAttr, BoxShadowAttr);
    TextAttr = BoxAttr;
    WriteAt(26, 9, "DO YOU REALLY WANT TO SEND");
    TextAttr = BoxValueAttr;
    const ShortText file = form.shownPath(Form.FilePath, BoxCells);
    WriteAt(CentredCol(39, file), 10, file);
    TextAttr = BoxAttr;
    WriteAt(35, 11, "TO ECHO");
    TextAttr = BoxValueAttr;
    const ShortText echo = "[" + Form.EchoName + "]";
    WriteAt(CentredCol(38, Form.EchoName), 12, echo);
}

} // namespace

FormOutcome RunConfirmation(const BatchForm& form)
{
    PlayCue(Cue::DescriptionDone);
    DrawQuestion(form);
    DrawButtons(true);
    HideCursor();
    bool yesSelected = true;

    KeyCode key;
    do {
        key = ReadKey();
        if (key == KeyLeft || key == KeyRight) {
            yesSelected = key == KeyLeft;
            DrawButtons(yesSelected);
        }
    } while (key != KeyEnter && key != KeyEsc);

    PlayCue(Cue::ConfirmationEnds);
    ShowCursor();
    return key == KeyEnter && yesSelected ? FormOutcome::Confirmed : FormOutcome::Declined;
}
