#pragma once
// kelmopad --check: the control file and the area list read as a run reads
// them, the echoes tested as the form tests them, the drive map and the
// batch file's directory looked at, all without the screen and without a
// terminal. One "(!) " line for each problem, naming its file and, where
// one line is at fault, the line; then "(@) N echoes, M usable". Ends with
// status 0 when nothing was found, 1 otherwise.

#include "config/control_file.h"

[[noreturn]] void CheckSetup(const ControlSource& control, ShellConfig& config);
