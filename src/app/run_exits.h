#pragma once
// The exits of the run, all of them: each prints its lines, puts back what
// it must in its own order, changes back to the start directory and ends
// the process. None returns.

#include "app/form_state.h"
#include "app/run_state.h"
#include "config/control_file.h"

// Gives the console the lines that a cancel by the user prints, so that a
// signal or a key at any wait ends the run as Esc does.
void PrepareCancelExit();

// startDir: the directory the run started in, which every exit changes back to.
[[noreturn]] void ExitControlFile(const ControlFileOutcome& outcome, const ControlSource& source,
                                  const ShortText& startDir);
[[noreturn]] void ExitNotEnoughMemory(const ShortText& startDir);

// The line that tells of a command template the control file does not assign.
ShortText NotAssignedLine(const ControlSource& source, const ShortText& missingTemplate);

// The line that refuses a template whose macro no quoting holds, with its line.
ShortText TemplateRefusedLine(const ControlSource& source, const ControlFileOutcome& outcome);
[[noreturn]] void ExitFor(const FormEnd& end, RunState& run);
