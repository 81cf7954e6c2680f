#include "app/hatch_form.h"

#include "app/confirmation.h"
#include "app/diz_description.h"
#include "app/form_attrs.h"
#include "app/form_panels.h"
#include "app/notice.h"
#include "app/sound_cues.h"
#include "areas/area_lookup.h"
#include "areas/area_picker.h"
#include "browser/file_browser.h"
#include "config/shell_config.h"
#include "platform/text/text_utils.h"
#include "ui/line_editor.h"
#include "ui/screen.h"

namespace {

constexpr std::uint8_t AnyFileAttrs = 0x2F;   // everything but directories

bool AreaAccepted()
{
    return !Form.CurrentArea.Path.Empty() && !Form.CurrentArea.Downlinks.Empty();
}

void RefuseArea()
{
    const ShortText name = UpperCase(Form.EchoName);
    const ShortText first = Form.CurrentArea.Path.Empty() ? "AREA [" + name + "]"
                                                          : "DOWNLINK FOR AREA [" + name + "]";
    ShowNotice(first, "NOT ASSIGNED IN KELMO.TBL!", 26);
}

// Edits the echo name until the table holds an area for it; false on Esc.
bool TakeEchoName()
{
    for (;;) {
        Form.LastKey = EditLine(2, 22, 3, Form.EchoName, FieldAttr, true);
        if (Form.LastKey == KeyDown)
            PickArea(Form.EchoName);
        if (Form.LastKey == KeyEsc)
            return false;
        LookupArea(UpperCase(Form.EchoName), Form.CurrentArea);
        if (AreaAccepted())
            return true;
        RefuseArea();
    }
}

void AcceptArea()
{
    Form.EchoPath = CleanedAreaPath(Form.CurrentArea.Path);
    WriteAreaLines();
    DrawEchoPanelDone();
    DrawFilePanelActive();
    PlayCue(Cue::EchoAccepted);
    TextAttr = DoneBodyAttr;
    WriteAt(2, 3, UpperCase(Form.EchoName));
    Form.EchoDir = Form.EchoPath;
    Form.FilePath = Form.EchoDir + "\\";
}

// The file field cut back to its directory, without the closing backslash.
ShortText DirectoryPart(ShortText path)
{
    while (!path.Empty() && path.Last() != '\\')
        DropLast(path);
    DropLast(path);
    return path;
}

// Down in the file field: the typed directory is tested, then browsed.
void BrowseFromFileField()
{
    Shell.StartDir = GetCurrentDir();
    Form.FilePath = DirectoryPart(Form.FilePath);
    ChangeDir(Form.FilePath, IoMode::Unchecked);
    if (TakeIoError() != 0) {
        ShowNotice("PATH " + UpperCase(Form.FilePath), "NOT FOUND !", 26);
        Form.FilePath = Form.EchoDir;
    } else {
        ChangeDir(Shell.StartDir);
    }
    BrowseFiles(Form.FilePath);
}

ShortText FileNoticeLine()
{
    return "FILE \"" + UpperCase(Form.FilePath) + "\"";
}

// Why the batch line could not be trusted to name the file the user chose.
ShortText NameFaultText(NameFault fault)
{
    switch (fault) {
    case NameFault::Shared: return "HAS NO UNIQUE DOS NAME!";
    case NameFault::NotAscii: return "HAS NON-ASCII CHARACTERS!";
    case NameFault::Device: return "IS A DOS DEVICE NAME!";
    case NameFault::Invalid: return "HAS NO VALID DOS NAME!";
    case NameFault::None: break;
    }
    return {};
}

// A file is taken when an entry matches its path and the DOS environment
// that runs the batch file reaches that very entry by the same path.
bool FileFound()
{
    // A control character stands in no DOS path, and no batch line may carry one raw.
    if (HoldsControlChar(Form.FilePath) || SearchFirst(Form.FilePath, AnyFileAttrs, Form.FileInfo) != 0) {
        ShowNotice(FileNoticeLine(), "NOT FOUND!", 35);
        return false;
    }
    const NameFault fault = CheckPathNames(Form.FilePath);
    if (fault != NameFault::None) {
        const ShortText why = NameFaultText(fault);
        ShowNotice(FileNoticeLine(), why, CentredCol(39, why));
        return false;
    }
    return true;
}

// With DIZ on, the description starts as the archive's own; the file is read
// where the search found it, before the change back to the start directory.
void TakeArchiveDescription()
{
    if (Config.Diz)
        Form.Description = ArchiveDescription(Form.FilePath);
}

// Edits the file path until a file is taken; false on Esc.
bool TakeFile()
{
    for (;;) {
        Form.LastKey = EditLine(27, 76, 3, Form.FilePath, FieldAttr, true);
        if (Form.LastKey == KeyDown)
            BrowseFromFileField();
        if (Form.LastKey == KeyEsc)
            return false;
        if (FileFound()) {
            TakeArchiveDescription();
            ChangeDir(Shell.StartDir);
            return true;
        }
    }
}

void AcceptFile()
{
    WriteFileLines();
    PlayCue(Cue::FileAccepted);
    DrawFilePanelDone();
    DrawDescriptionPanel();
}

bool TakeDescription()
{
    Form.LastKey = EditLine(2, 76, 8, Form.Description, FieldAttr, false);
    return Form.LastKey != KeyEsc;
}

} // namespace

ShortText CleanedAreaPath(ShortText path)
{
    while (!path.Empty() && (path.Last() == '*' || path.Last() == '.' || path.Last() == '\\'))
        DropLast(path);
    return path;
}

FormOutcome RunHatchForm()
{
    DrawEchoPanelActive();
    DrawFilePanelWaiting();
    DrawInfoPanel();

    if (!TakeEchoName())
        return FormOutcome::FieldEscaped;
    AcceptArea();

    if (!TakeFile())
        return FormOutcome::FieldEscaped;
    AcceptFile();

    if (!TakeDescription())
        return FormOutcome::FieldEscaped;
    return RunConfirmation();
}
