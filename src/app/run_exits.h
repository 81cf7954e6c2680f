#pragma once
// The exits of the run; none returns.

#include "app/form_state.h"

[[noreturn]] void ExitNotEnoughMemory();
[[noreturn]] void ExitFor(FormOutcome outcome);
