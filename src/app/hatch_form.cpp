#include "app/hatch_form.h"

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
#include "platform/dos/names.h"
#include "platform/host/dos_names.h"
#include "platform/host/echo_targets.h"
#include "platform/host/file_check.h"
#include "platform/host/held_files.h"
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

// Who reads the paths of the batch file: the DOS environment or the host's shell.
PathReader ReaderOfBatch()
{
    return Config.BatShell == BatchShell::Sh ? PathReader::HostShell : PathReader::DosBatch;
}


// The area's values go into the batch lines: its name as one word, its
// directory as the full DOS path of one that exists. The directory comes
// back in that form.
bool AreaUsable(CheckedPath& echoDir)
{
    ShortText why;
    if (!IsOneBatchWord(Form.EchoName)) {
        why = "HAS NO VALID ECHO NAME!";
    } else {
        echoDir = CheckDirectoryPath(CleanedAreaPath(Form.CurrentArea.Path), ReaderOfBatch());
        why = echoDir.fault == NameFault::NotFound  ? ShortText("PATH NOT FOUND !")
              : echoDir.fault == NameFault::Invalid ? ShortText("HAS NO VALID DOS PATH!")
                                                    : NameFaultText(echoDir.fault);
    }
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
            end = {FormOutcome::PickerTableUnusable, PickArea(Form.EchoName, Config.TableFile), {}};
            if (end.table.status != TableStatus::Read)
                return false;
        }
        if (key == KeyEsc) {
            end = {FormOutcome::FieldEscaped, {}, {}};
            return false;
        }
        end = {FormOutcome::LookupTableUnusable,
               LookupArea(UpperCase(Form.EchoName), Form.CurrentArea, Config.TableFile), {}};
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
        Form.FilePath = Form.EchoPath;
    } else {
        ChangeDir(Shell.StartDir);
    }
    BrowseFiles(Form.FilePath);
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

// The copy may replace the file's own namesake in the echo, never another
// file there, and must copy all of a pattern or none of it.
bool EchoTakesFiles(const std::vector<CheckedFile>& files)
{
    const EchoTarget target = TargetsInEcho(Form.HostEchoDir, files, ReaderOfBatch());
    if (target.meets == EchoMeets::AnotherFile) {
        ShowNotice("ECHO HAS ANOTHER FILE " + ShortText(target.name), "RENAME UPLOAD TO ITS OWN 8.3 NAME!",
                   CentredCol(39, "RENAME UPLOAD TO ITS OWN 8.3 NAME!"));
        return false;
    }
    if (target.meets == EchoMeets::SomeSame) {
        const ShortText why = "LIES PARTLY IN THE ECHO ALREADY!";
        ShowNotice(FileNoticeLine(), why, CentredCol(39, why));
        return false;
    }
    return true;
}

// A file is taken when an entry matches its path and the DOS environment
// that runs the batch file reaches that very entry by the same path. The
// field then holds the file's full DOS path, which the batch lines name,
// and the file lines show the entry it names.
bool FileFound()
{
    // A control character stands in no DOS path, and no batch line may carry one raw.
    const int found = HoldsControlChar(Form.FilePath) ? ErrFileNotFound : SearchFirst(Form.FilePath, AnyFileAttrs, Form.FileInfo);
    if (found == ErrTooManyOpenFiles)
        StopOnIoError(found, Site::current());
    if (found != 0) {
        RefuseFile(NameFault::NotFound);
        return false;
    }
    const CheckedPath file =
        ReaderOfBatch() == PathReader::HostShell ? CheckHostFilePath(Form.FilePath) : CheckFilePath(Form.FilePath);
    if (file.fault != NameFault::None) {
        RefuseFile(file.fault);
        return false;
    }
    Form.FilePath = file.dosPath;
    Form.HostFile = file.hostPath;
    Form.Files = file.files;
    if (SearchFirst(Form.FilePath, AnyFileAttrs, Form.FileInfo) != 0) {
        RefuseFile(NameFault::NotFound);
        return false;
    }
    return EchoTakesFiles(Form.Files);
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
        if (FileFound()) {
            TakeArchiveDescription();
            ChangeDir(Shell.StartDir);
            return true;
        }
    }
}

// The name a single file bears in the echo, where the DOS environment
// gives it another than its host name; empty otherwise.
std::string NameInEcho()
{
    if (Form.Files.size() != 1 || ReaderOfBatch() == PathReader::HostShell)
        return {};
    const CheckedFile& file = Form.Files.front();
    return SameName(file.dosName, UpperName(file.hostName)) ? std::string() : file.dosName;
}

void AcceptFile()
{
    WriteFileLines(NameInEcho(), Form.Files.empty() ? std::string() : Form.Files.front().hostName);
    PlayCue(Cue::FileAccepted);
    DrawFilePanelDone();
    DrawDescriptionPanel();
}

bool TakeDescription()
{
    return EditLine(2, 76, 8, Form.Description, FieldAttr, false) != KeyEsc;
}

// At YES the files are opened and checked again, and held open from then
// on: a file swapped, moved out of the drives or replaced since it was
// taken is refused, and the echo is asked again what the copy would meet.
bool FilesStillTaken(HeldFiles& held)
{
    const NameFault fault = HoldCheckedFiles(Form.Files, held);
    if (fault != NameFault::None) {
        RefuseFile(fault);
        return false;
    }
    if (!EchoTakesFiles(Form.Files)) {
        held = {};
        return false;
    }
    return true;
}

// Back from the confirmation to the file field: the description panel, the
// box and the file lines go, the area lines stay.
void ReturnToFileField()
{
    TextAttr = DesktopAttr;
    FillRect(0, 6, 79, 24, ' ');
    DrawInfoPanel();
    WriteAreaLines();
    DrawFilePanelActive();
}

} // namespace

ShortText CleanedAreaPath(ShortText path)
{
    while (!path.Empty() && (path.Last() == '*' || path.Last() == '.' || path.Last() == '\\'))
        DropLast(path);
    return path;
}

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

    for (;;) {
        if (!TakeFile())
            return {FormOutcome::FieldEscaped, {}, {}};
        AcceptFile();

        if (!TakeDescription())
            return {FormOutcome::FieldEscaped, {}, {}};
        FormEnd confirmed{RunConfirmation(), {}, {}};
        if (confirmed.outcome != FormOutcome::Confirmed || FilesStillTaken(confirmed.held))
            return confirmed;
        ReturnToFileField();
    }
}
