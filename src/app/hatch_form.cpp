#include "app/hatch_form.h"

#include "app/area_usable.h"
#include "app/confirmation.h"
#include "app/diz_description.h"
#include "ui/form_layout.h"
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

bool AreaAssigned(const FormState& state)
{
    return !state.CurrentArea.Path.Empty() && !state.CurrentArea.Downlinks.Empty();
}

// A notice whose second line stands centred in its box.
void ShowCentredNotice(const ShortText& first, const ShortText& why, bool sound)
{
    ShowNotice(first, why, CentredCol(BoxCentreCol, why), sound);
}

// The first line of a notice about the echo of the field.
ShortText AreaNoticeLine(const FormState& state)
{
    return "AREA [" + UpperCase(state.EchoName) + "]";
}

void RefuseArea(const FormState& state, const ShellConfig& config)
{
    // A passthrough file echo of a fidoconfig file without PassFileAreaDir.
    if (state.CurrentArea.Path.Empty() && state.CurrentArea.Flags == "PASSTHROUGH") {
        ShowCentredNotice(AreaNoticeLine(state), "HAS NO DIRECTORY TO COPY INTO!", config.Sound);
        return;
    }
    const ShortText first =
        state.CurrentArea.Path.Empty() ? AreaNoticeLine(state) : "DOWNLINK FOR " + AreaNoticeLine(state);
    ShowCentredNotice(first, NotAssignedText(config.TblFormat), config.Sound);
}

// The notice that refuses an echo whose values the batch lines cannot
// carry; true when they can, with its directory as the form checked it.
bool AreaUsable(const RunState& run, CheckedPath& echoDir)
{
    const ShortText why = AreaRefusal(run.form.EchoName, run.form.CurrentArea, *run.batchForm, echoDir);
    if (why.Empty())
        return true;
    ShowCentredNotice(AreaNoticeLine(run.form), why, run.config.Sound);
    return false;
}

// Edits the echo name until the table holds a usable area for it, whose
// directory comes back as the form checked it; false when the form ends
// instead, on Esc or on a table that cannot be used, as end says.
bool TakeEchoName(RunState& run, CheckedPath& echoDir, FormEnd& end)
{
    FormState& state = run.form;
    const ShellConfig& config = run.config;
    for (;;) {
        const KeyCode key = EditLine(EchoField.firstCol, EchoField.lastCol, EchoField.row, state.EchoName, FieldAttr, true);
        if (key == KeyDown) {
            end = {FormOutcome::PickerTableUnusable, PickArea(state.EchoName, config.TableFile, config.TblFormat), {}};
            if (end.table.status != TableStatus::Read)
                return false;
        }
        if (key == KeyEsc) {
            end = {FormOutcome::FieldEscaped, {}, {}};
            return false;
        }
        end = {FormOutcome::LookupTableUnusable,
               LookupArea(UpperCase(state.EchoName), state.CurrentArea, config.TableFile, config.TblFormat), {}};
        if (end.table.status != TableStatus::Read)
            return false;
        if (!AreaAssigned(state))
            RefuseArea(state, config);
        else if (AreaUsable(run, echoDir))
            return true;
    }
}

void AcceptArea(RunState& run, const CheckedPath& echoDir)
{
    const BatchForm& form = *run.batchForm;
    FormState& state = run.form;
    state.EchoPath = echoDir.dosPath;
    state.HostEchoDir = echoDir.hostPath;
    state.EchoDirField = form.echoDirField(echoDir);
    WriteAreaLines(form, state);
    DrawEchoPanelDone();
    DrawFilePanelActive();
    PlayCue(Cue::EchoAccepted, run.config.Sound);
    WriteAt(EchoField.firstCol, EchoField.row, UpperCase(state.EchoName), DoneBodyAttr);
    state.FilePath = state.EchoDirField + form.separator;
}

// Down in the file field: the typed directory is tested, then browsed; what
// the browser chose comes back with its fault. A drive that cannot be
// entered is told, and the browser opens again where it was.
NameFault BrowseFromFileField(RunState& run)
{
    const BatchForm& form = *run.batchForm;
    FormState& state = run.form;
    run.restore.StartDir = GetCurrentDir();
    state.FilePath = form.directoryPart(state.FilePath);
    if (!form.directoryFound(state.FilePath, run.restore.StartDir)) {
        ShowNotice("PATH " + form.noticePath(state.FilePath), "NOT FOUND !", NotAssignedCol, run.config.Sound);
        state.FilePath = state.EchoDirField;
    }
    for (;;) {
        const BrowseEnd end = form.browse(state.FilePath, run.restore.StartDir);
        if (end.stop != BrowseStop::DriveUnusable)
            return end.fault;
        ShowCentredNotice("DRIVE " + end.drive, "CANNOT BE READ!", run.config.Sound);
    }
}

// The first line of a notice about the file of the field.
ShortText FileNoticeLine(const RunState& run)
{
    return "FILE \"" + run.batchForm->noticePath(run.form.FilePath) + "\"";
}

// The notice that refuses the file of the field, saying why.
void RefuseFileFor(const RunState& run, const ShortText& why)
{
    ShowCentredNotice(FileNoticeLine(run), why, run.config.Sound);
}

void RefuseFile(const RunState& run, NameFault fault)
{
    if (fault == NameFault::NotFound) {
        ShowNotice(FileNoticeLine(run), "NOT FOUND!", FileNotFoundCol, run.config.Sound);
        return;
    }
    RefuseFileFor(run, NameFaultText(fault));
}

// The copy may replace the file's own namesake in the echo, never another
// file there, and must copy all of a pattern or none of it.
bool EchoRefuses(const EchoTarget& target)
{
    return target.meets == EchoMeets::AnotherFile || target.meets == EchoMeets::SomeSame;
}

void RefuseEchoTarget(const RunState& run, const EchoTarget& target)
{
    if (target.meets == EchoMeets::AnotherFile) {
        ShowCentredNotice("ECHO HAS ANOTHER FILE " + ShortText(target.name), "RENAME UPLOAD TO ITS OWN 8.3 NAME!",
                          run.config.Sound);
        return;
    }
    RefuseFileFor(run, "LIES PARTLY IN THE ECHO ALREADY!");
}

EchoTarget EchoTargetOf(const RunState& run, const std::vector<CheckedFile>& files)
{
    return TargetsInEcho(run.form.HostEchoDir, files, run.batchForm->linkNaming);
}

bool EchoTakesFiles(const RunState& run, const std::vector<CheckedFile>& files)
{
    const EchoTarget target = EchoTargetOf(run, files);
    if (!EchoRefuses(target))
        return true;
    RefuseEchoTarget(run, target);
    return false;
}

// A file is taken when the form's file test takes it and the echo takes
// its copy; the field then holds the path the batch lines name, and the
// file lines show the entry it names.
bool FileFound(RunState& run, NameSource source)
{
    FormState& state = run.form;
    FileTest test = run.batchForm->testFile(state.FilePath, source);
    if (test.fault != NameFault::None) {
        RefuseFile(run, test.fault);
        return false;
    }
    state.FilePath = test.fieldPath;
    state.HostFile = test.hostFile;
    state.FileInfo = test.info;
    state.Files = std::move(test.files);
    return EchoTakesFiles(run, state.Files);
}

// With DIZ on, the description starts as the archive's own, read from the
// host file the test found.
void TakeArchiveDescription(FormState& state, bool diz)
{
    if (diz)
        state.Description = HostArchiveDescription(state.HostFile);
}

// Edits the file path until a file is taken; false on Esc.
bool TakeFile(RunState& run)
{
    for (;;) {
        const KeyCode key =
            run.batchForm->editPath(FileField.firstCol, FileField.lastCol, FileField.row, run.form.FilePath, FieldAttr);
        if (key == KeyEsc)
            return false;
        if (key == KeyDown) {
            if (const NameFault chosen = BrowseFromFileField(run); chosen != NameFault::None) {
                RefuseFile(run, chosen);
                continue;
            }
        }
        if (FileFound(run, key == KeyDown ? NameSource::Chosen : NameSource::Typed)) {
            TakeArchiveDescription(run.form, run.config.Diz);
            ChangeDir(run.restore.StartDir);
            return true;
        }
    }
}

// The name a single file bears in the echo, where the batch file gives it
// another than its host name; empty otherwise.
std::string NameInEcho(const BatchForm& form, const FormState& state)
{
    if (state.Files.size() != 1 || form.linkNaming == LinkNaming::HostNames)
        return {};
    const CheckedFile& file = state.Files.front();
    return SameName(file.dosName, UpperName(file.hostName)) ? std::string() : file.dosName;
}

void AcceptFile(const RunState& run)
{
    const BatchForm& form = *run.batchForm;
    const FormState& state = run.form;
    WriteFileLines(form, state, NameInEcho(form, state), state.Files.empty() ? std::string() : state.Files.front().hostName);
    PlayCue(Cue::FileAccepted, run.config.Sound);
    DrawFilePanelDone(form, state);
    DrawDescriptionPanel();
}

bool TakeDescription(FormState& state)
{
    return EditLine(DescriptionField.firstCol, DescriptionField.lastCol, DescriptionField.row, state.Description,
                    FieldAttr, false) != KeyEsc;
}

// Back from the confirmation towards the file field: the description
// panel, the box and the file lines go, the area lines stay.
void ClearBelowTopPanels(const RunState& run)
{
    FillRect(BelowTopPanels.x1, BelowTopPanels.y1, BelowTopPanels.x2, BelowTopPanels.y2, Blank, DesktopAttr);
    DrawInfoPanel();
    WriteAreaLines(*run.batchForm, run.form);
}

// At YES the files are opened and checked again, and held open from then
// on: a file swapped, moved out of the drives or replaced since it was
// taken is refused, and the echo is asked again what the copy would meet.
// A refusal clears the question and the panels below first, so that its
// notice stands over the form, not over the question it answers.
bool FilesStillTaken(const RunState& run, HeldFiles& held)
{
    const NameFault fault = HoldCheckedFiles(run.form.Files, held);
    const EchoTarget target = fault == NameFault::None ? EchoTargetOf(run, run.form.Files) : EchoTarget{};
    if (fault == NameFault::None && !EchoRefuses(target))
        return true;
    held = {};
    ClearBelowTopPanels(run);
    if (fault != NameFault::None)
        RefuseFile(run, fault);
    else
        RefuseEchoTarget(run, target);
    return false;
}

} // namespace

FormEnd RunHatchForm(RunState& run)
{
    DrawEchoPanelActive();
    DrawFilePanelWaiting();
    DrawInfoPanel();

    CheckedPath echoDir;
    FormEnd end;
    if (!TakeEchoName(run, echoDir, end))
        return end;
    AcceptArea(run, echoDir);

    for (;;) {
        if (!TakeFile(run))
            return {FormOutcome::FieldEscaped, {}, {}};
        AcceptFile(run);

        if (!TakeDescription(run.form))
            return {FormOutcome::FieldEscaped, {}, {}};
        FormEnd confirmed{RunConfirmation(*run.batchForm, run.form, run.config.Sound), {}, {}};
        if (confirmed.outcome != FormOutcome::Confirmed || FilesStillTaken(run, confirmed.held))
            return confirmed;
        DrawFilePanelActive();
    }
}
