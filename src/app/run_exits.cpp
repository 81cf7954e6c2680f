#include "app/run_exits.h"

#include "app/batch_writer.h"
#include "platform/console/console.h"
#include "platform/dos/directories.h"
#include "platform/dos/errors.h"
#include "platform/dos/text_files.h"
#include "ui/screen_restore.h"

namespace {

// "Can`t": the grave accent stands where English has an apostrophe.
const ShortText CannotOpen = "(!) Can`t open";
const ShortText ProgramTerminated = "(@) Program terminated with errorlevel 1.";
const ShortText TerminatedByUser = "(@) Terminated by user. Exit with errorlevel 1.";
const ShortText Thanks = "(@) Thanks for use Kelmo Shell v3.0beta !";

[[noreturn]] void EndRun(const ShortText& startDir, int status)
{
    ChangeDir(startDir);
    ExitProgram(status);
}

[[noreturn]] void ExitRefused(RunRestore& restore, RestoreOrder order)
{
    RestoreScreen(restore.ScreenSave, restore.SavedCursor, order);
    WriteLine(TerminatedByUser);
    WriteLine(Thanks);
    EndRun(restore.StartDir, 1);
}

// The screen comes back first; the pieces of the line are written one after
// the other, so a long path is never cut. The lookup's line has a blank
// after "open", the picker's none.
[[noreturn]] void ExitTableNotOpened(RunRestore& restore, const ShortText& tableFile, const ShortText& opening)
{
    RestoreScreen(restore.ScreenSave, restore.SavedCursor, RestoreOrder::FontLast);
    WriteText(Output, opening);
    WriteText(Output, tableFile);
    WriteLine(" !");
    ChangeDir(restore.StartDir);
    ExitOnPath(tableFile, 1);
}

// The error lines are printed over the form, which stays on the screen in
// the adapter's own font.
[[noreturn]] void ExitAreaMissing(const ShortText& startDir, std::int64_t lineNumber)
{
    WriteLine("(!) Error in KELMO.TBL (" + DecimalText(lineNumber) + ") : No [AREA] for [PATH]");
    WriteLine(ProgramTerminated);
    WriteLine(Thanks);
    RestoreRomFont();
    EndRun(startDir, 1);
}

// A line of a fidoconfig file: told as the area table's faults are, the
// file named as it was given, in pieces so that a long name is never cut.
[[noreturn]] void ExitLineUnreadable(const ShortText& startDir, const TableOutcome& table)
{
    WriteText(Output, "(!) Error in ");
    WriteText(Output, ShortText(table.file));
    WriteText(Output, " (" + DecimalText(table.lineNumber) + ") : ");
    WriteLine(ShortText(table.why));
    WriteLine(ProgramTerminated);
    WriteLine(Thanks);
    RestoreRomFont();
    EndRun(startDir, 1);
}

[[noreturn]] void ExitTableUnusable(RunState& run, const TableOutcome& table, const ShortText& opening)
{
    if (table.status == TableStatus::AreaMissing)
        ExitAreaMissing(run.restore.StartDir, table.lineNumber);
    if (table.status == TableStatus::LineUnreadable)
        ExitLineUnreadable(run.restore.StartDir, table);
    ExitTableNotOpened(run.restore, run.config.TableFile, opening);
}

[[noreturn]] void ExitConfirmed(RunState& run, const HeldFiles& held)
{
    RestoreScreen(run.restore.ScreenSave, run.restore.SavedCursor, RestoreOrder::FontFirst);
    WriteLine("(*) Restoring screen settings.");
    const ShortText cutLine = WriteBatchFile(run.config, run.form, *run.batchForm, held);
    if (!cutLine.Empty()) {
        WriteLine("(!) " + cutLine + " line longer than 255 characters, BAT-file not created !");
        EndRun(run.restore.StartDir, 1);
    }
    ChangeDir(run.restore.StartDir);
    // The batch file is written, so the hatch has succeeded, also when its
    // last lines find standard output closed (a reader such as head gone).
    WriteLine("(@) Bat-file " + run.config.BatchFile + " created.", IoMode::Unchecked);
    WriteLine("(@) Thanks for use Kelmo Shell v3.0beta", IoMode::Unchecked);
    WriteLine("(@) kelmopad, by the kelmopad developers.", IoMode::Unchecked);
    TakeIoError();
    ExitProgram(0);
}

} // namespace

void PrepareCancelExit()
{
    // The same two lines as in ExitRefused, joined into one string, each with its own line end.
    SetCancelLines((TerminatedByUser + "\n").Str() + (Thanks + "\n").Str());
}

void ExitControlFile(const ControlFileOutcome& outcome, const ControlSource& source, const ShortText& startDir)
{
    if (outcome.status == ControlFileStatus::TemplateMissing) {
        WriteLine(NotAssignedLine(source, outcome.missingTemplate));
        EndRun(startDir, 1);
    }
    if (outcome.status == ControlFileStatus::TemplateRefused) {
        WriteLine(TemplateRefusedLine(source, outcome));
        EndRun(startDir, 1);
    }
    WriteLine("(!) Not found " + source.name + " !");
    WriteLine(ProgramTerminated);
    WriteLine("(@) Thanks for use Kelmo Shell v2.0beta 12.11.96 !");
    ChangeDir(startDir);
    ExitOnPath(source.name, 1);
}

ShortText NotAssignedLine(const ControlSource& source, const ShortText& missingTemplate)
{
    return "(!) Error in " + source.name + " : Not assigned \"" + missingTemplate + "\" command!";
}

void ExitNotEnoughMemory(const ShortText& startDir)
{
    WriteChar(Output, '\a');
    WriteLine("(!) Not enough memory!");
    EndRun(startDir, 1);
}

void ExitFor(const FormEnd& end, RunState& run)
{
    switch (end.outcome) {
    case FormOutcome::FieldEscaped:
        ExitRefused(run.restore, RestoreOrder::FontFirst);
    case FormOutcome::Declined:
        ExitRefused(run.restore, RestoreOrder::FontLast);
    case FormOutcome::Confirmed:
        ExitConfirmed(run, end.held);
    case FormOutcome::LookupTableUnusable:
        ExitTableUnusable(run, end.table, CannotOpen + " ");
    case FormOutcome::PickerTableUnusable:
        ExitTableUnusable(run, end.table, CannotOpen);
    }
    EndRun(run.restore.StartDir, 1);
}

ShortText TemplateRefusedLine(const ControlSource& source, const ControlFileOutcome& outcome)
{
    return ControlLineError(source, outcome.lineNumber, outcome.why);
}
