/*
 * Draws the question over the form and then loops on the keyboard until Enter or Esc settles it.
 * One local flag holds the selection; the loop changes it and the buttons are redrawn from it. The
 * cursor is hidden before the loop and shown again on the single way out.
 */
#include "app/confirmation.h"

#include "ui/form_layout.h"
#include "app/notice.h"
#include "app/sound_cues.h"
#include "platform/console/console.h"
#include "ui/frames.h"
#include "ui/screen.h"

namespace {

void DrawButtons(bool yesSelected)
{
    DrawButton(YesButton.x1, YesButton.x2, YesButton.row, "YES", yesSelected ? SelectedButtonAttr : OtherButtonAttr,
               ButtonShadowAttr);
    DrawButton(NoButton.x1, NoButton.x2, NoButton.row, "NO", yesSelected ? OtherButtonAttr : SelectedButtonAttr,
               ButtonShadowAttr);
}

// Both border columns are left out: a box from column 10 to 20 would have 9 cells.
constexpr int BoxCells = ConfirmBox.x2 - ConfirmBox.x1 - 1;   // inside the box

void DrawQuestion(const BatchForm& form, const FormState& state)
{
    DrawBox(ConfirmBox.x1, ConfirmBox.y1, ConfirmBox.x2, ConfirmBox.y2, BoxAttr, BoxShadowAttr);
    WriteAt(QuestionCol, QuestionRow, "DO YOU REALLY WANT TO SEND", BoxAttr);
    const ShortText file = form.shownPath(state.FilePath, BoxCells);
    WriteAt(CentredCol(BoxCentreCol, file), ConfirmFileRow, file, BoxValueAttr);
    WriteAt(ToEchoCol, ToEchoRow, "TO ECHO", BoxAttr);
    const ShortText echo = "[" + state.EchoName + "]";
    // The column is reckoned from the bare name, so the opening bracket stands where the centred
    // name would begin.
    WriteAt(CentredCol(EchoCentreCol, state.EchoName), ConfirmEchoRow, echo, BoxValueAttr);
}

} // namespace

FormOutcome RunConfirmation(const BatchForm& form, const FormState& state, bool sound)
{
    PlayCue(Cue::DescriptionDone, sound);
    DrawQuestion(form, state);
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

    PlayCue(Cue::ConfirmationEnds, sound);
    ShowCursor();
    // Esc declines even while YES is selected.
    return key == KeyEnter && yesSelected ? FormOutcome::Confirmed : FormOutcome::Declined;
}
