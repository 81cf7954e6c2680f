#pragma once
// The host's error codes in DOS numbers.

// The DOS error for a host errno; fallback where DOS has no closer number.
int DosErrorForErrno(int hostErrno, int fallback);
