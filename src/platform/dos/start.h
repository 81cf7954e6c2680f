#pragma once
// The start of the DOS services.

// Prepares the drive map from KELMOPAD_DRIVES and the current drive from the
// host's working directory, and catches the signals that end the process
// (platform/host/fatal_signals.h). A malformed map is reported after the
// run's empty line and ends the run with status 1. Called once, first thing.
void StartDosServices();

// Forgets what an earlier run of the same process left in the services: the
// pending error, the files whose byte order mark was told, the last path
// that failed. StartDosServices does so first; a test starts each run so.
void ForgetEarlierRun();
