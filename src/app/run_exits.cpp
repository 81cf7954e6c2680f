#include "app/run_exits.h"

#include "app/batch_writer.h"
#include "config/shell_config.h"
#include "platform/dos/directories.h"
#include "platform/dos/errors.h"
#include "platform/dos/text_files.h"

namespace {

[[noreturn]] void EndRun(int status)
{
    ChangeDir(Shell.StartDir);
    ExitProgram(status);
}

[[noreturn]] void ExitRefused(RestoreOrder order)
{
    RestoreScreen(Shell.ScreenSave, Shell.SavedCursor, order);
    WriteLine("(@) Terminated by user. Exit with errorlevel 1.");
    WriteLine("(@) Thanks for use Kelmo Shell v3.0beta !");
    EndRun(1);
}

[[noreturn]] void ExitConfirmed()
{
    RestoreScreen(Shell.ScreenSave, Shell.SavedCursor, RestoreOrder::FontFirst);
    WriteLine("(*) Restoring screen settings.");
    const ShortText cutLine = WriteBatchFile();
    if (!cutLine.Empty()) {
        WriteLine("(!) " + cutLine + " line longer than 255 characters, BAT-file not created !");
        EndRun(1);
    }
    ChangeDir(Shell.StartDir);
    WriteLine("(@) Bat-file " + Config.BatchFile + " created.");
    WriteLine("(@) Thanks for use Kelmo Shell v3.0beta");
    WriteLine("(@) kelmopad, by the kelmopad developers.");
    ExitProgram(0);
}

} // namespace

void ExitNotEnoughMemory()
{
    WriteChar(Output, '\a');
    WriteLine("(!) Not enough memory!");
    EndRun(1);
}

void ExitFor(FormOutcome outcome)
{
    switch (outcome) {
    case FormOutcome::FieldEscaped:
        ExitRefused(RestoreOrder::FontFirst);
    case FormOutcome::Declined:
        ExitRefused(RestoreOrder::FontLast);
    case FormOutcome::Confirmed:
        ExitConfirmed();
    }
    EndRun(1);
}
