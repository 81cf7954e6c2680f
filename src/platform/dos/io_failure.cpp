// The pending error of the unchecked operations, and the report of each
// operation by its mode.

#include "platform/dos/io_failure.h"
#include "platform/host/path_failure.h"

namespace {

int PendingError = 0;

} // namespace

int TakeIoError()
{
    const int taken = PendingError;
    PendingError = 0;
    return taken;
}

void ReportIo(IoMode mode, int error, const Site& loc)
{
    if (mode == IoMode::Unchecked) {
        PendingError = error;
        SettlePathFailure();
        return;
    }
    if (error != 0)
        StopOnIoError(error, loc);
}
