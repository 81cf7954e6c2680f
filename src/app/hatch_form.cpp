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
#include "platform/dos/directories.h"
#include "platform/dos_rules/names.h"
#include "platform/host/dos_names.h"
#include "platform/host/echo_targets.h"
#include "platform/host/file_check.h"
#include "platform/host/held_files.h"
#include "platform/text/text_utils.h"
#include "ui/line_editor.h"
#include "ui/screen.h"

namespace {

bool AreaAssigned()
{
    return !Form.CurrentArea.Path.Empty() && !Form.CurrentArea.Downlinks.Empty();
}

void RefuseArea()
{
    const ShortText name = UpperCase(Form.EchoName);
    // A passthrough file echo of a fidoconfig file without PassFileAreaDir.
    if (Form.CurrentArea.Path.Empty() && Form.CurrentArea.Flags == "PASSTHROUGH") {
        ShowNotice("AREA [" + name + "]", "HAS NO DIRECTORY TO COPY INTO!", CentredCol(39, "HAS NO DIRECTORY TO COPY INTO!"));
        return;
    }
    const ShortText first = Form.CurrentArea.Path.Empty() ? "AREA [" + name + "]"
                                                          : "DOWNLINK FOR AREA [" + name + "]";
    const ShortText why = NotAssignedText(Config.TblFormat);
    ShowNotice(first, why, CentredCol(39, why));
}

// The area's values go into the batch lines: its name as one word, its
// directory as the full DOS path of one that exists. The directory comes
// back in that form.
bool AreaUsable(const BatchForm& form, CheckedPath& echoDir)
{
    const ShortText why = AreaRefusal(Form.EchoName, Form.CurrentArea, form, echoDir);
    if (why.Empty())
        return true;
    ShowNotice("AREA [" + UpperCase(Form.EchoName) + "]", why, CentredCol(39, why));
    return false;
}

// Edits the echo name until the table holds a usable area for it, whose
// directory comes back in its full DOS form; false when the form ends
// instead, on Esc or on a table that cannot be used, as end says.
bool TakeEchoName(const BatchForm& form, CheckedPath& echoDir, FormEnd& end)
{
    for (;;) {
        const KeyCode key = EditLine(2, 22, 3, Form.EchoName, FieldAttr, true);
        if (key == KeyDown) {
            end = {FormOutcome::PickerTableUnusable, PickArea(Form.EchoName, Config.TableFile, Config.TblFormat), {}};
            if (end.table.status != TableStatus::Read)
                return false;
        }
        if (key == KeyEsc) {
            end = {FormOutcome::FieldEscaped, {}, {}};
            return false;
        }
        end = {FormOutcome::LookupTableUnusable,
               LookupArea(UpperCase(Form.EchoName), Form.CurrentArea, Config.TableFile, Config.TblFormat), {}};
        if (end.table.status != TableStatus::Read)
            return false;
        if (!AreaAssigned())
            RefuseArea();
        else if (AreaUsable(form, echoDir))
            return true;
    }
}

void AcceptArea(const BatchForm& form, const CheckedPath& echoDir)
{
    Form.EchoPath = echoDir.dosPath;
    Form.HostEchoDir = echoDir.hostPath;
    Form.EchoDirField = form.echoDirField(echoDir);
    WriteAreaLines(form);
    DrawEchoPanelDone();
    DrawFilePanelActive();
    PlayCue(Cue::EchoAccepted);
    TextAttr = DoneBodyAttr;
    WriteAt(2, 3, UpperCase(Form.EchoName));
    Form.FilePath = Form.EchoDirField + form.separator;
}

// Down in the file field: the typed directory is tested, then browsed; what
// the browser chose comes back with its fault. A drive that cannot be
// entered is told, and the browser opens again where it was.
NameFault BrowseFromFileField(const BatchForm& form)
{
    Shell.StartDir = GetCurrentDir();
    Form.FilePath = form.directoryPart(Form.FilePath);
    if (!form.directoryFound(Form.FilePath)) {
        ShowNotice("PATH " + form.noticePath(Form.FilePath), "NOT FOUND !", 26);
        Form.FilePath = Form.EchoDirField;
    }
    const ShortText unreadable = "CANNOT BE READ!";
    for (;;) {
        const BrowseEnd end = form.browse(Form.FilePath);
        if (end.stop != BrowseStop::DriveUnusable)
            return end.fault;
        ShowNotice("DRIVE " + end.drive, unreadable, CentredCol(39, unreadable));
    }
}

// The notice that refuses the file of the field, saying why.
void RefuseFileFor(const BatchForm& form, const ShortText& why)
{
    ShowNotice("FILE \"" + form.noticePath(Form.FilePath) + "\"", why, CentredCol(39, why));
}

void RefuseFile(const BatchForm& form, NameFault fault)
{
    if (fault == NameFault::NotFound) {
        ShowNotice("FILE \"" + form.noticePath(Form.FilePath) + "\"", "NOT FOUND!", 35);
        return;
    }
    RefuseFileFor(form, NameFaultText(fault));
}

// The copy may replace the file's own namesake in the echo, never another
// file there, and must copy all of a pattern or none of it.
bool EchoTakesFiles(const BatchForm& form, const std::vector<CheckedFile>& files)
{
    const EchoTarget target = TargetsInEcho(Form.HostEchoDir, files, form.linkNaming);
    if (target.meets == EchoMeets::AnotherFile) {
        const ShortText what = "RENAME UPLOAD TO ITS OWN 8.3 NAME!";
        ShowNotice("ECHO HAS ANOTHER FILE " + ShortText(target.name), what, CentredCol(39, what));
        return false;
    }
    if (target.meets == EchoMeets::SomeSame) {
        RefuseFileFor(form, "LIES PARTLY IN THE ECHO ALREADY!");
        return false;
    }
    return true;
}

// A file is taken when the form's file test takes it and the echo takes
// its copy; the field then holds the path the batch lines name, and the
// file lines show the entry it names.
bool FileFound(const BatchForm& form, NameSource source)
{
    FileTest test = form.testFile(Form.FilePath, source);
    if (test.fault != NameFault::None) {
        RefuseFile(form, test.fault);
        return false;
    }
    Form.FilePath = test.fieldPath;
    Form.HostFile = test.hostFile;
    Form.FileInfo = test.info;
    Form.Files = std::move(test.files);
    return EchoTakesFiles(form, Form.Files);
}

// With DIZ on, the description starts as the archive's own, read from the
// host file the test found.
void TakeArchiveDescription()
{
    if (Config.Diz)
        Form.Description = HostArchiveDescription(Form.HostFile);
}

// Edits the file path until a file is taken; false on Esc.
bool TakeFile(const BatchForm& form)
{
    for (;;) {
        const KeyCode key = form.editPath(27, 76, 3, Form.FilePath, FieldAttr);
        if (key == KeyEsc)
            return false;
        if (key == KeyDown) {
            if (const NameFault chosen = BrowseFromFileField(form); chosen != NameFault::None) {
                RefuseFile(form, chosen);
                continue;
            }
        }
        if (FileFound(form, key == KeyDown ? NameSource::Chosen : NameSource::Typed)) {
            TakeArchiveDescription();
            ChangeDir(Shell.StartDir);
            return true;
        }
    }
}

// The name a single file bears in the echo, where the batch file gives it
// another than its host name; empty otherwise.
std::string NameInEcho(const BatchForm& form)
{
    if (Form.Files.size() != 1 || form.linkNaming == LinkNaming::HostNames)
        return {};
    const CheckedFile& file = Form.Files.front();
    return SameName(file.dosName, UpperName(file.hostName)) ? std::string() : file.dosName;
}

void AcceptFile(const BatchForm& form)
{
    WriteFileLines(form, NameInEcho(form), Form.Files.empty() ? std::string() : Form.Files.front().hostName);
    PlayCue(Cue::FileAccepted);
    DrawFilePanelDone(form);
    DrawDescriptionPanel();
}

bool TakeDescription()
{
    return EditLine(2, 76, 8, Form.Description, FieldAttr, false) != KeyEsc;
}

// At YES the files are opened and checked again, and held open from then
// on: a file swapped, moved out of the drives or replaced since it was
// taken is refused, and the echo is asked again what the copy would meet.
bool FilesStillTaken(const BatchForm& form, HeldFiles& held)
{
    const NameFault fault = HoldCheckedFiles(Form.Files, held);
    if (fault != NameFault::None) {
        RefuseFile(form, fault);
        return false;
    }
    if (!EchoTakesFiles(form, Form.Files)) {
        held = {};
        return false;
    }
    return true;
}

// Back from the confirmation to the file field: the description panel, the
// box and the file lines go, the area lines stay.
void ReturnToFileField(const BatchForm& form)
{
    TextAttr = DesktopAttr;
    FillRect(0, 6, 79, 24, ' ');
    DrawInfoPanel();
    WriteAreaLines(form);
    DrawFilePanelActive();
}

} // namespace

FormEnd RunHatchForm(const BatchForm& form)
{
    DrawEchoPanelActive();
    DrawFilePanelWaiting();
    DrawInfoPanel();

    CheckedPath echoDir;
    FormEnd end;
    if (!TakeEchoName(form, echoDir, end))
        return end;
    AcceptArea(form, echoDir);

    for (;;) {
        if (!TakeFile(form))
            return {FormOutcome::FieldEscaped, {}, {}};
        AcceptFile(form);

        if (!TakeDescription())
            return {FormOutcome::FieldEscaped, {}, {}};
        FormEnd confirmed{RunConfirmation(form), {}, {}};
        if (confirmed.outcome != FormOutcome::Confirmed || FilesStillTaken(form, confirmed.held))
            return confirmed;
        ReturnToFileField(form);
    }
}
