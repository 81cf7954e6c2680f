// The start of the DOS services: everything as at a fresh start.

#include "platform/dos/start.h"

#include "platform/dos/errors.h"
#include "platform/dos/line_scanner.h"
#include "platform/dos/text_files.h"
#include "platform/host/fatal_signals.h"
#include "platform/host/host_drives.h"
#include "platform/host/path_failure.h"

// TakeIoError zeroes the pending error as it returns it, so the value itself can be dropped.
void ForgetEarlierRun()
{
    (void)TakeIoError();
    ForgetMarkedFiles();
    ForgetPathFailure();
}

void StartDosServices()
{
    ForgetEarlierRun();
    WatchHeap();
    CatchFatalSignals();
    // An empty string means success; the writes below are checked, so a failing standard output
    // stops the program before ExitProgram is reached.
    if (const std::string failure = StartDriveMap(); !failure.empty()) {
        WriteLine("");
        WriteLine(ShortText(failure));
        ExitProgram(1);
    }
}
