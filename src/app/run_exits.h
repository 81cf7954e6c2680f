#pragma once
// The exits of the run, all of them: each prints its lines, puts back what
// it must in its own order, changes back to the start directory and ends
// the process. None returns.

#include "app/batch_form.h"
#include "app/form_state.h"
#include "config/control_file.h"

// Gives the console the lines that a cancel by the user prints, so that a
// signal or a key at any wait ends the run as Esc does.
void PrepareCancelExit();

[[noreturn]] void ExitControlFile(const ControlFileOutcome& outcome);
[[noreturn]] void ExitNotEnoughMemory();
[[noreturn]] void ExitFor(const FormEnd& end, const BatchForm& form);
