#pragma once
// Signals that end the process. Before the process ends as the signal asks
// (the action it had before, normally the default: raised again, or met
// again by a fault of the code), the terminal gets its modes back and
// leaves the form's screen, and a file still being written beside the one
// it replaces is removed. Only async-signal-safe calls are made there: the
// bytes that leave the form are made beforehand.
//
// Interrupt, hang-up and terminate are not among them: the console takes
// those as a cancel of the run. SIGXFSZ is ignored, so that a write past the
// file-size limit fails as a write and is reported as one.

#include <string_view>

#include <termios.h>

// Installs the handlers; later calls do nothing.
void CatchFatalSignals();

// The terminal that a signal puts back: its descriptor, the modes to give
// it back and the bytes that leave the form. Longer bytes are cut.
void KeepTerminalForSignals(int fd, const termios& modes, std::string_view leaveForm);
// Whether the form is on the terminal, so that a signal must leave it.
void SetFormShownForSignals(bool shown);
