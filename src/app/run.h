#pragma once
// The program's run from start to exit; every exit ends the process.

#include "config/control_file.h"

[[noreturn]] void RunKelmopad(const ControlSource& control);
