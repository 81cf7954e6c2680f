#include "app/hatch_form.h"

#include "app/area_usable.h"
#include "app/confirmation.h"
#include "app/diz_description.h"
#include "app/form_attrs.h"
#include "app/form_panels.h"
#include "app/notice.h"
#include "app/refusal_texts.h"
#include "app/sound_cues.h"
#include "areas/area_lookup.h"
#include "areas/area_picker.h"
#include "browser/file_browser.h"
#include "config/shell_config.h"
#include "platform/dos/directories.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/errors.h"
#include "platform/dos_rules/names.h"
#include "platform/dos_rules/paths.h"
#include "platform/host/dos_names.h"
#include "platform/host/file_check.h"
#include "platform/text/text_utils.h"
#include "ui/line_editor.h"
#include "ui/screen.h"

namespace {

constexpr std::uint8_t AnyFileAttrs = 0x2F;   // everything but directories

bool AreaAssigned()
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

// The area's values go into the batch lines: its name as one word, its
// directory as the full DOS path of one that exists. The directory comes
// back in that form.
bool AreaUsable(CheckedPath& echoDir)
{
    const ShortText why = AreaRefusal(Form.EchoName, Form.CurrentArea.Path, ReaderOfBatch(Config.BatShell), echoDir);
    if (why.Empty())
        return true;
    ShowNotice("AREA [" + UpperCase(Form.EchoName) + "]", why, CentredCol(39, why));
    return false;
}

// Edits the echo name until the table holds a usable area for it, whose
// directory comes back in its full DOS form; false when the form ends
// instead, on Esc or on a table that cannot be used, as end says.
bool TakeEchoName(CheckedPath& echoDir, FormEnd& end)
{
    for (;;) {
        const KeyCode key = EditLine(2, 22, 3, Form.EchoName, FieldAttr, true);
        if (key == KeyDown) {
            end = {FormOutcome::PickerTableUnusable, PickArea(Form.EchoName, Config.TableFile)};
            if (end.table.status != TableStatus::Read)
                return false;
        }
        if (key == KeyEsc) {
            end = {FormOutcome::FieldEscaped, {}};
            return false;
        }
        end = {FormOutcome::LookupTableUnusable,
               LookupArea(UpperCase(Form.EchoName), Form.CurrentArea, Config.TableFile)};
        if (end.table.status != TableStatus::Read)
            return false;
        if (!AreaAssigned())
            RefuseArea();
        else if (AreaUsable(echoDir))
            return true;
    }
}

void AcceptArea(const CheckedPath& echoDir)
{
    Form.EchoPath = echoDir.dosPath;
    Form.HostEchoDir = echoDir.hostPath;
    WriteAreaLines();
    DrawEchoPanelDone();
    DrawFilePanelActive();
    PlayCue(Cue::EchoAccepted);
    TextAttr = DoneBodyAttr;
    WriteAt(2, 3, UpperCase(Form.EchoName));
    Form.FilePath = Form.EchoPath + "\\";
}

// The file field cut back to its directory, without the closing backslash;
// a root keeps it, since "C:" alone names the drive's current directory.
ShortText DirectoryPart(ShortText path)
{
    while (!path.Empty() && path.Last() != '\\')
        DropLast(path);
    const bool root = path.Length() == 1 || (path.Length() == 3 && path.At(2) == ':');
    if (!root)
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
        Form.FilePath = Form.EchoPath;
    } else {
        ChangeDir(Shell.StartDir);
    }
    // A drive that cannot be entered is told, and the browser opens again
    // where it was.
    const ShortText unreadable = "CANNOT BE READ!";
    while (BrowseFiles(Form.FilePath) == BrowseEnd::DriveUnusable) {
        ShowNotice("DRIVE " + Form.FilePath, unreadable, CentredCol(39, unreadable));
        Form.FilePath = GetCurrentDir();
    }
}

ShortText FileNoticeLine()
{
    return "FILE \"" + UpperCase(Form.FilePath) + "\"";
}

void RefuseFile(NameFault fault)
{
    if (fault == NameFault::NotFound) {
        ShowNotice(FileNoticeLine(), "NOT FOUND!", 35);
        return;
    }
    const ShortText why = NameFaultText(fault);
    ShowNotice(FileNoticeLine(), why, CentredCol(39, why));
}

// A file is taken when an entry matches its path and the DOS environment
// that runs the batch file reaches that very entry by the same path. The
// field then holds the file's full DOS path, which the batch lines name,
// and the file lines show the entry it names.
bool FileFound(NameSource source)
{
    // A control character stands in no DOS path, and no batch line may carry one raw.
    const int found = HoldsControlChar(Form.FilePath) ? ErrFileNotFound : SearchFirst(Form.FilePath, AnyFileAttrs, Form.FileInfo);
    if (found == ErrTooManyOpenFiles)
        StopOnIoError(found, Site::current());
    if (found != 0) {
        // The search takes no path past the DOS limits: such a file, chosen
        // in a deep directory, is one the batch file cannot name.
        RefuseFile(CheckPathLimits(Form.FilePath.View()) != 0 ? NameFault::TooLong : NameFault::NotFound);
        return false;
    }
    const CheckedPath file =
        ReaderOfBatch(Config.BatShell) == PathReader::HostShell ? CheckHostFilePath(Form.FilePath, source)
                                                 : CheckFilePath(Form.FilePath, source);
    if (file.fault != NameFault::None) {
        RefuseFile(file.fault);
        return false;
    }
    Form.FilePath = file.dosPath;
    Form.HostFile = file.hostPath;
    if (SearchFirst(Form.FilePath, AnyFileAttrs, Form.FileInfo) != 0) {
        RefuseFile(NameFault::NotFound);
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
        const KeyCode key = EditLine(27, 76, 3, Form.FilePath, FieldAttr, true);
        if (key == KeyDown)
            BrowseFromFileField();
        if (key == KeyEsc)
            return false;
        if (FileFound(key == KeyDown ? NameSource::Chosen : NameSource::Typed)) {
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
    return EditLine(2, 76, 8, Form.Description, FieldAttr, false) != KeyEsc;
}

} // namespace

FormEnd RunHatchForm()
{
    DrawEchoPanelActive();
    DrawFilePanelWaiting();
    DrawInfoPanel();

    CheckedPath echoDir;
    FormEnd end;
    if (!TakeEchoName(echoDir, end))
        return end;
    AcceptArea(echoDir);

    if (!TakeFile())
        return {FormOutcome::FieldEscaped, {}};
    AcceptFile();

    if (!TakeDescription())
        return {FormOutcome::FieldEscaped, {}};
    return {RunConfirmation(), {}};
}
