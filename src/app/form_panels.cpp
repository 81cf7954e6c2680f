#include "app/form_panels.h"

#include "app/form_attrs.h"

#include "platform/dos_rules/file_times.h"
#include "platform/text/code_page_866.h"
#include "platform/text/text_utils.h"
#include "ui/frames.h"
#include "ui/screen.h"

namespace {

constexpr char RightTriangle = 16;
constexpr char DownTriangle = 31;
constexpr std::int16_t InfoCol = 2;
constexpr int InfoValueCells = 61;    // from the value's column to the panel's last inner one
constexpr int FieldCells = 50;        // the file field, columns 27 to 76

// "[", the downward triangle, "]": Down opens a picker in this field.
ShortText PickerMark()
{
    return ShortText(" [") + DownTriangle + "]";
}

void DrawEchoPanel(const ShortText& title, std::uint8_t titleAttr, std::uint8_t bodyAttr)
{
    DrawPanel(1, 1, 23, 4, title, titleAttr, bodyAttr, DesktopAttr);
}

void DrawFilePanel(const ShortText& title, std::uint8_t titleAttr, std::uint8_t bodyAttr)
{
    DrawPanel(26, 1, 77, 4, title, titleAttr, bodyAttr, DesktopAttr);
}

// The label, a word padded to 11 characters, "-", the right-pointing triangle
// and a blank, then the value. They are written one after the other, so the
// value keeps all of its characters.
void WriteInfoLine(std::int16_t row, const ShortText& word, const ShortText& value)
{
    const ShortText label = PadRight(word, 11) + "-" + RightTriangle + " ";
    WriteAt(InfoCol, row, label);
    WriteAt(static_cast<std::int16_t>(InfoCol + label.Length()), row, value);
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

void DrawFilePanelDone(const BatchForm& form)
{
    DrawFilePanelWaiting();
    TextAttr = DoneBodyAttr;
    WriteAt(27, 3, form.shownPath(Form.FilePath, FieldCells));
}

void DrawDescriptionPanel()
{
    DrawPanel(1, 6, 77, 9, "FILE DESCRIPTION", ActiveTitleAttr, ActiveBodyAttr, DesktopAttr);
}

void DrawInfoPanel()
{
    DrawPanel(1, 11, 77, 22, "FILEECHO INFO", InfoTitleAttr, DoneBodyAttr, DesktopAttr);
}

void WriteAreaLines(const BatchForm& form)
{
    TextAttr = DoneBodyAttr;
    WriteInfoLine(13, "ECHO NAME", Form.CurrentArea.Area);
    WriteInfoLine(14, "DOWNLINKS", Form.CurrentArea.Downlinks);
    WriteInfoLine(15, "ECHO PATH", form.shownPath(Form.EchoDirField, InfoValueCells));
    WriteInfoLine(16, "COMMENT", Form.CurrentArea.Comment);
}

void WriteFileLines(const BatchForm& form, const std::string& nameInEcho, const std::string& hostName)
{
    TextAttr = DoneBodyAttr;
    WriteInfoLine(18, "FILE", form.shownPath(Form.FilePath, InfoValueCells));
    WriteInfoLine(19, "FILE SIZE", GroupThousands(Form.FileInfo.Size));
    WriteInfoLine(20, "FILE DATE", DateText(Form.FileInfo.Time));
    if (nameInEcho.empty())
        return;
    // The host name as far as it fits the panel, which ends before column 77.
    const ShortText value = ShortText(nameInEcho) + ", NOT ";
    const int room = 77 - (InfoCol + 14) - value.Length();
    WriteInfoLine(21, "IN ECHO AS", value + Left(ShortText(Utf8ToCodePageLossy(hostName)), room));
}

ShortText DateText(std::uint32_t packed)
{
    const FileDateTime t = UnpackFileTime(packed);
    return DecimalText(t.Day) + "-" + DecimalText(t.Month) + "-" + DecimalText(t.Year) + "  " +
           DecimalText(t.Hour) + ":" + DecimalText(t.Min) + ":" + DecimalText(t.Sec);
}
