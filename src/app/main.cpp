/*
 * Gives the command line the first say; without a status from it, the form's run starts and never
 * returns.
 */
#include "app/command_line.h"
#include "app/run.h"

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = AnswerCommandLine(argc, argv))
        return *status;
    RunKelmopad();
}
