// The start of the DOS services: everything as at a fresh start.

#include "platform/dos/start.h"

#include "platform/console/fatal_signals.h"
#include "platform/dos/errors.h"
#include "platform/dos/io_failure.h"
#include "platform/host/host_drives.h"

void StartDosServices()
{
    (void)TakeIoError();
    WatchHeap();
    CatchFatalSignals();
    StartDriveMap();
}
