#pragma once
// How the DOS services report a failed operation: checked stops the program,
// unchecked leaves the error pending for TakeIoError. Also the host's error
// codes in DOS numbers. Only the platform's own files include this.

#include "platform/dos/errors.h"

// Further DOS error numbers the text files report.
constexpr int ErrNotOpenForInput = 104;
constexpr int ErrNotOpenForOutput = 105;

// Records the outcome of an unchecked operation (0 = success) or stops the
// program when a checked one failed.
void ReportIo(IoMode mode, int error, const Site& loc);

// The DOS error for a host errno; fallback where DOS has no closer number.
int DosErrorForErrno(int hostErrno, int fallback);

// Makes an exhausted heap stop the program with 203 wherever it runs out.
void WatchHeap();

// Stops the program as an exhausted heap does: for a host service that
// failed for want of memory, which is no answer about the file it asked for.
[[noreturn]] void StopOnExhaustedHeap();

// Stops the program with error 4 (too many open files) when the host errno
// says that no descriptor is left: that is no answer about the file or
// directory asked for, and must not pass for one.
void StopWhenOutOfDescriptors(int hostErrno, const Site& loc = Site::current());
