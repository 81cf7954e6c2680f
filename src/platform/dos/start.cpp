// The start of the DOS services: everything as at a fresh start.

#include "platform/dos/dos.h"
#include "platform/console/fatal_signals.h"
#include "platform/host/host_drives.h"
#include "platform/dos/io_failure.h"

void StartDosServices()
{
    (void)TakeIoError();
    WatchHeap();
    CatchFatalSignals();
    StartDriveMap();
}
