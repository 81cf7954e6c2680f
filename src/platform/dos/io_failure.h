#pragma once
// How the DOS services report a failed operation: checked stops the program,
// unchecked leaves the error pending for TakeIoError. Only the platform's
// own files include this.

#include "platform/dos/errors.h"

// Records the outcome of an unchecked operation (0 = success) or stops the
// program when a checked one failed.
void ReportIo(IoMode mode, int error, const Site& loc);
