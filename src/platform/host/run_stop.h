#pragma once
// The ends of the run: the exit, and the stop of a failed checked operation
// with "Runtime error NNN at SSSS:OOOO." on standard output and the error
// number as exit status, undoing nothing; the location tells the failing
// call site apart. A file still being written beside the one it replaces
// is removed first.

#include <source_location>

#include "platform/text/short_text.h"

using Site = std::source_location;

[[noreturn]] void ExitProgram(int status);

// Ends the run as ExitProgram does, on a path that the last operation on it
// could not use (a file that did not open): once the terminal is back, one
// line on standard error names the host path it stood for and the host's
// reason. A failed checked operation gives the same line for its path.
[[noreturn]] void ExitOnPath(ShortText path, int status);

// Stops the program as a failed checked operation does; the line on
// standard error follows when that operation was on a path.
[[noreturn]] void StopOnIoError(int error, const Site& loc);

// Makes an exhausted heap stop the program with 203 wherever it runs out.
void WatchHeap();

// Stops the program as an exhausted heap does: for a host service that
// failed for want of memory, which is no answer about the file it asked for.
[[noreturn]] void StopOnExhaustedHeap();

// Stops the program with error 4 (too many open files) when the host errno
// says that no descriptor is left: that is no answer about the file or
// directory asked for, and must not pass for one.
void StopWhenOutOfDescriptors(int hostErrno, const Site& loc = Site::current());
