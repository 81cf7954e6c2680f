#pragma once
// The program's run from start to exit; every exit ends the process.

#include "app/run_state.h"
#include "config/control_file.h"

[[noreturn]] void RunKelmopad(const ControlSource& control, RunState& run);
