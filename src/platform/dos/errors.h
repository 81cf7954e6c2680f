#pragma once
// The DOS error numbers, the two modes of file and directory operations, and
// the ends of the run that the DOS services make.
//
// Checked: a failure stops the program at once with "Runtime error NNN at
// SSSS:OOOO." on standard output and the error number as exit status,
// undoing nothing; the location tells the failing call site apart.
// Unchecked: a failure only sets the pending error number, which the caller
// takes with TakeIoError.

#include <source_location>

#include "platform/text/short_text.h"

enum class IoMode { Checked, Unchecked };

// DOS error numbers.
constexpr int ErrFileNotFound = 2;
constexpr int ErrPathNotFound = 3;
constexpr int ErrTooManyOpenFiles = 4;
constexpr int ErrAccessDenied = 5;
constexpr int ErrInvalidDrive = 15;
constexpr int ErrNoMoreFiles = 18;
constexpr int ErrReadFailed = 100;
constexpr int ErrWriteFailed = 101;
constexpr int ErrFileNotOpen = 103;
constexpr int ErrHeapOverflow = 203;
constexpr int ErrInvalidPointer = 204;

using Site = std::source_location;

// The pending error of the last unchecked operation; taking it resets it to 0.
int TakeIoError();

[[noreturn]] void ExitProgram(int status);

// Ends the run as ExitProgram does, on a path that the last operation on it
// could not use (a file that did not open): once the terminal is back, one
// line on standard error names the host path it stood for and the host's
// reason. A failed checked operation gives the same line for its path.
[[noreturn]] void ExitOnPath(ShortText path, int status);

// Stops the program as a failed checked operation does; the line on
// standard error follows when that operation was on a path.
[[noreturn]] void StopOnIoError(int error, const Site& loc);
