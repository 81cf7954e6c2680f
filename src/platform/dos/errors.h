#pragma once
// What the callers of the DOS services need of errors: the DOS error
// numbers, the two modes of file and directory operations, and the ends of
// the run (the stop and the exit are the host side's, platform/host/run_stop.h).
//
// Checked: a failure stops the program at once with "Runtime error NNN at
// SSSS:OOOO." on standard output and the error number as exit status,
// undoing nothing; the location tells the failing call site apart.
// Unchecked: a failure only sets the pending error number, which the caller
// takes with TakeIoError.

#include "platform/dos_rules/error_numbers.h"
#include "platform/host/run_stop.h"

enum class IoMode { Checked, Unchecked };

// The pending error of the last unchecked operation; taking it resets it to 0.
int TakeIoError();
