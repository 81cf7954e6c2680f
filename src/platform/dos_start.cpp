// The start of the DOS services: everything as at a fresh start.

#include "platform/dos.h"
#include "platform/fatal_signals.h"
#include "platform/host_drives.h"
#include "platform/io_failure.h"

void StartDosServices()
{
    (void)TakeIoError();
    WatchHeap();
    CatchFatalSignals();
    StartDriveMap();
}
