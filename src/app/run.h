#pragma once
// The program's run from start to exit; every exit ends the process.

[[noreturn]] void RunKelmopad();
