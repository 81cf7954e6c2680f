#include "app/run_exits.h"

#include "app/batch_writer.h"
#include "config/shell_config.h"
#include "platform/console/console.h"
#include "platform/dos/directories.h"
#include "platform/dos/errors.h"
#include "platform/dos/text_files.h"
#include "platform/text/text_utils.h"
#include "ui/screen_restore.h"
#include "ui/shell_state.h"

namespace {

// "Can`t": the grave accent stands where English has an apostrophe.
const ShortText CannotOpen = "(!) Can`t open";
const ShortText ProgramTerminated = "(@) Program terminated with errorlevel 1.";
const ShortText TerminatedByUser = "(@) Terminated by user. Exit with errorlevel 1.";
const ShortText Thanks = "(@) Thanks for use Kelmo Shell v3.0beta !";

[[noreturn]] void EndRun(int status)
{
    ChangeDir(Shell.StartDir);
    ExitProgram(status);
}

[[noreturn]] void ExitRefused(RestoreOrder order)
{
    RestoreScreen(Shell.ScreenSave, Shell.SavedCursor, order);
    WriteLine(TerminatedByUser);
    WriteLine(Thanks);
    EndRun(1);
}

// The screen comes back first; the pieces of the line are written one after
// the other, so a long path is never cut. The lookup's line has a blank
// after "open", the picker's none.
[[noreturn]] void ExitTableNotOpened(const ShortText& opening)
{
    RestoreScreen(Shell.ScreenSave, Shell.SavedCursor, RestoreOrder::FontLast);
    WriteText(Output, opening);
    WriteText(Output, Config.TableFile);
    WriteLine(" !");
    ChangeDir(Shell.StartDir);
    ExitOnPath(Config.TableFile, 1);
}

// The error lines are printed over the form, which stays on the screen in
// the adapter's own font.
[[noreturn]] void ExitAreaMissing(std::int64_t lineNumber)
{
    WriteLine("(!) Error in KELMO.TBL (" + DecimalText(lineNumber) + ") : No [AREA] for [PATH]");
    WriteLine(ProgramTerminated);
    WriteLine(Thanks);
    RestoreRomFont();
    EndRun(1);
}

// A line of a fidoconfig file: told as the area table's faults are, the
// file named as it was given, in pieces so that a long name is never cut.
[[noreturn]] void ExitLineUnreadable(const TableOutcome& table)
{
    WriteText(Output, "(!) Error in ");
    WriteText(Output, ShortText(table.file));
    WriteText(Output, " (" + DecimalText(table.lineNumber) + ") : ");
    WriteLine(ShortText(table.why));
    WriteLine(ProgramTerminated);
    WriteLine(Thanks);
    RestoreRomFont();
    EndRun(1);
}

[[noreturn]] void ExitTableUnusable(const TableOutcome& table, const ShortText& opening)
{
    if (table.status == TableStatus::AreaMissing)
        ExitAreaMissing(table.lineNumber);
    if (table.status == TableStatus::LineUnreadable)
        ExitLineUnreadable(table);
    ExitTableNotOpened(opening);
}

[[noreturn]] void ExitConfirmed(const BatchForm& form, const HeldFiles& held)
{
    RestoreScreen(Shell.ScreenSave, Shell.SavedCursor, RestoreOrder::FontFirst);
    WriteLine("(*) Restoring screen settings.");
    const ShortText cutLine = WriteBatchFile(form, held);
    if (!cutLine.Empty()) {
        WriteLine("(!) " + cutLine + " line longer than 255 characters, BAT-file not created !");
        EndRun(1);
    }
    ChangeDir(Shell.StartDir);
    // The batch file is written, so the hatch has succeeded, also when its
    // last lines find standard output closed (a reader such as head gone).
    WriteLine("(@) Bat-file " + Config.BatchFile + " created.", IoMode::Unchecked);
    WriteLine("(@) Thanks for use Kelmo Shell v3.0beta", IoMode::Unchecked);
    WriteLine("(@) kelmopad, by the kelmopad developers.", IoMode::Unchecked);
    TakeIoError();
    ExitProgram(0);
}

} // namespace

void PrepareCancelExit()
{
    SetCancelLines((TerminatedByUser + "\n").Str() + (Thanks + "\n").Str());
}

void ExitControlFile(const ControlFileOutcome& outcome, const ControlSource& source)
{
    if (outcome.status == ControlFileStatus::TemplateMissing) {
        WriteLine(NotAssignedLine(source, outcome.missingTemplate));
        EndRun(1);
    }
    if (outcome.status == ControlFileStatus::TemplateRefused) {
        WriteLine(TemplateRefusedLine(source, outcome));
        EndRun(1);
    }
    WriteLine("(!) Not found " + source.name + " !");
    WriteLine(ProgramTerminated);
    WriteLine("(@) Thanks for use Kelmo Shell v2.0beta 12.11.96 !");
    ChangeDir(Shell.StartDir);
    ExitOnPath(source.name, 1);
}

ShortText NotAssignedLine(const ControlSource& source, const ShortText& missingTemplate)
{
    return "(!) Error in " + source.name + " : Not assigned \"" + missingTemplate + "\" command!";
}

void ExitNotEnoughMemory()
{
    WriteChar(Output, '\a');
    WriteLine("(!) Not enough memory!");
    EndRun(1);
}

void ExitFor(const FormEnd& end, const BatchForm& form)
{
    switch (end.outcome) {
    case FormOutcome::FieldEscaped:
        ExitRefused(RestoreOrder::FontFirst);
    case FormOutcome::Declined:
        ExitRefused(RestoreOrder::FontLast);
    case FormOutcome::Confirmed:
        ExitConfirmed(form, end.held);
    case FormOutcome::LookupTableUnusable:
        ExitTableUnusable(end.table, CannotOpen + " ");
    case FormOutcome::PickerTableUnusable:
        ExitTableUnusable(end.table, CannotOpen);
    }
    EndRun(1);
}

ShortText TemplateRefusedLine(const ControlSource& source, const ControlFileOutcome& outcome)
{
    return "(!) Error in " + source.name + "(" + DecimalText(outcome.lineNumber) + ") : " + outcome.why + " !";
}
