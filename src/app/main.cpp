/*
 * Settles the command line first and leaves with its status if that answered it; only then are the
 * control source and the run state made.
 */
#include "app/command_line.h"
#include "app/run.h"
#include "app/setup_check.h"

int main(int argc, char* argv[])
{
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.answered)
        return *line.answered;
    const ControlSource control =
        line.controlFile.empty() ? ControlSource{} : ControlSource{ShortText(line.controlFile), true};
    RunState run;
    if (line.check)
        CheckSetup(control, run.config);
    RunKelmopad(control, run);
}
