/*
 * Draws the form's panels and fills in the information lines. Each panel function picks a title
 * and a pair of attributes for its state, active or not, and passes them down to one common
 * drawing call. The line writers take their values from the form state and let the batch form
 * shorten paths to the cells at hand, so the state has to be filled before they are called.
 */
#include "app/form_panels.h"

#include "ui/form_layout.h"

#include "platform/dos_rules/file_times.h"
#include "platform/text/code_page_866.h"
#include "platform/text/text_utils.h"
#include "ui/frames.h"
#include "ui/screen.h"

namespace {

constexpr char RightTriangle = 16;
constexpr char DownTriangle = 31;
constexpr int InfoLabelCells = 14;
// The right edge itself is not counted: were InfoCol 4 and x2 76, values would run from column 18
// to 75, which is 58 cells.
constexpr int InfoValueCells = InfoPanel.x2 - (InfoCol + InfoLabelCells);   // up to the panel's last inner column
constexpr int FieldCells = FileField.lastCol - FileField.firstCol + 1;

// "[", the downward triangle, "]": Down opens a picker in this field.
ShortText PickerMark()
{
    return ShortText(" [") + DownTriangle + "]";
}

void DrawFormPanel(const ScreenRect& panel, const ShortText& title, std::uint8_t titleAttr, std::uint8_t bodyAttr)
{
    DrawPanel(panel.x1, panel.y1, panel.x2, panel.y2, title, titleAttr, bodyAttr, DesktopAttr);
}

void DrawEchoPanel(const ShortText& title, std::uint8_t titleAttr, std::uint8_t bodyAttr)
{
    DrawFormPanel(EchoPanel, title, titleAttr, bodyAttr);
}

void DrawFilePanel(const ShortText& title, std::uint8_t titleAttr, std::uint8_t bodyAttr)
{
    DrawFormPanel(FilePanel, title, titleAttr, bodyAttr);
}

// The label, a word padded to 11 characters, "-", the right-pointing triangle
// and a blank, then the value. They are written one after the other, so the
// value keeps all of its characters.
void WriteInfoLine(int row, const ShortText& word, const ShortText& value)
{
    // The 3 taken off are the "-", the triangle and the blank, so a word padded to 11 makes a
    // label of 14 cells, the width InfoValueCells reckons with.
    const ShortText label = PadRight(word, InfoLabelCells - 3) + "-" + RightTriangle + " ";
    WriteAt(InfoCol, static_cast<std::int16_t>(row), label, DoneBodyAttr);
    WriteAt(static_cast<std::int16_t>(InfoCol + label.Length()), static_cast<std::int16_t>(row), value, DoneBodyAttr);
}

} // namespace

void DrawEchoPanelActive()
{
    DrawEchoPanel(ShortText("FILEECHO NAME") + PickerMark(), ActiveTitleAttr, ActiveBodyAttr);
}

void DrawEchoPanelDone()
{
    DrawEchoPanel("FILEECHO NAME", DoneTitleAttr, DoneBodyAttr);
}

void DrawFilePanelWaiting()
{
    DrawFilePanel("FILE PATH", DoneTitleAttr, DoneBodyAttr);
}

void DrawFilePanelActive()
{
    DrawFilePanel(ShortText("FILE PATH") + PickerMark(), ActiveTitleAttr, ActiveBodyAttr);
}

void DrawFilePanelDone(const BatchForm& form, const FormState& state)
{
    // A waiting and a finished field look the same, so the waiting panel is drawn again and the
    // path written into it afterwards.
    DrawFilePanelWaiting();
    WriteAt(FileField.firstCol, FileField.row, form.shownPath(state.FilePath, FieldCells), DoneBodyAttr);
}

// There is only an active look, since the confirmation follows this field directly.
void DrawDescriptionPanel()
{
    DrawFormPanel(DescriptionPanel, "FILE DESCRIPTION", ActiveTitleAttr, ActiveBodyAttr);
}

void DrawInfoPanel()
{
    DrawFormPanel(InfoPanel, "FILEECHO INFO", InfoTitleAttr, DoneBodyAttr);
}

// Called when an echo is accepted and again after the way back from the confirmation has redrawn
// the information panel. EchoDirField must be set by then, as AcceptArea does.
void WriteAreaLines(const BatchForm& form, const FormState& state)
{
    WriteInfoLine(AreaLinesRow, "ECHO NAME", state.CurrentArea.Area);
    WriteInfoLine(AreaLinesRow + 1, "DOWNLINKS", state.CurrentArea.Downlinks);
    WriteInfoLine(AreaLinesRow + 2, "ECHO PATH", form.shownPath(state.EchoDirField, InfoValueCells));
    WriteInfoLine(AreaLinesRow + 3, "COMMENT", state.CurrentArea.Comment);
}

void WriteFileLines(const BatchForm& form, const FormState& state, const std::string& nameInEcho,
                    const std::string& hostName)
{
    WriteInfoLine(FileLinesRow, "FILE", form.shownPath(state.FilePath, InfoValueCells));
    WriteInfoLine(FileLinesRow + 1, "FILE SIZE", GroupThousands(state.FileInfo.Size));
    WriteInfoLine(FileLinesRow + 2, "FILE DATE", DateText(state.FileInfo.Time));
    // The hatch form passes an empty name for several files, for host names kept in the echo, and
    // where both names agree; the fourth line is then left out.
    if (nameInEcho.empty())
        return;
    // The host name as far as it fits the panel, which ends before its right edge.
    const ShortText value = ShortText(nameInEcho) + ", NOT ";
    // "REPORT~1.TXT, NOT " takes 18 cells, so the host name gets InfoValueCells less 18.
    const int room = InfoValueCells - value.Length();
    // Converted before it is cut, so that Left counts one character to a cell and cannot split a
    // UTF-8 sequence.
    WriteInfoLine(FileLinesRow + 3, "IN ECHO AS", value + Left(ShortText(Utf8ToCodePageLossy(hostName)), room));
}

ShortText DateText(std::uint32_t packed)
{
    // Seven minutes and four seconds past nine reads "9:7:4".
    const FileDateTime t = UnpackFileTime(packed);
    return DecimalText(t.Day) + "-" + DecimalText(t.Month) + "-" + DecimalText(t.Year) + "  " +
           DecimalText(t.Hour) + ":" + DecimalText(t.Min) + ":" + DecimalText(t.Sec);
}
