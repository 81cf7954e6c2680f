// The start of the DOS services: everything as at a fresh start.

#include "platform/dos/dos.h"
#include "platform/dos/fatal_signals.h"
#include "platform/dos/host_drives.h"
#include "platform/dos/io_failure.h"

void StartDosServices()
{
    (void)TakeIoError();
    WatchHeap();
    CatchFatalSignals();
    StartDriveMap();
}
