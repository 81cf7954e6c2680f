#pragma once
// The status a piece of the program ended the run with: the scripted
// console throws the end of the run so that a test can look at it.

#include "platform/console/scripted_console.h"

// Runs the body and returns the status it ended the program with, or -1
// when it returned.
template <typename Body>
int EndStatus(Body body)
{
    try {
        body();
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
    return -1;
}
