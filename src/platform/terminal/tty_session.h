#pragma once
// The controlling terminal as a device: opening it, its input modes, its
// size, and the signals that the console answers in its
// waits (interrupt, hang-up, terminate, stop, continue, resize).

#include <cstdint>
#include <string>
#include <string_view>

#include <termios.h>

struct TtySession {
    int fd = -1;
    termios original{};
    int cols = 0, rows = 0;
    bool standardOutputHere = false;   // standard output is this same terminal
};

bool OpenTty(TtySession& tty);

// No line editing, no echo, no signal keys, no flow control; output as before.
void EnterRawMode(const TtySession& tty);
// The modes as found, with keys and replies not yet read dropped.
void LeaveRawMode(const TtySession& tty);

void ReadWindowSize(TtySession& tty);

// Appends what the terminal has sent; false when it has hung up.
bool ReadAvailable(const TtySession& tty, std::string& bytes);

struct SignalFlags {
    bool cancel = false;    // interrupt, hang-up or terminate
    bool suspend = false;
    bool resumed = false;
    bool resized = false;
    bool Any() const { return cancel || suspend || resumed || resized; }
};

// Installs the handlers; the signals stay blocked outside WaitForInput.
void CatchSignals();
SignalFlags TakeSignals();
// Whether an interrupt, hang-up or terminate waits, outside the waits too.
bool CancelPending();

enum class WaitResult { Input, TimeUp, Signal, HangUp };

// Waits for input, a signal, a hang-up or the end of the time (nanos < 0:
// no end). Signals that came meanwhile have reached their handlers on return.
WaitResult WaitForInput(const TtySession& tty, std::int64_t nanos);

// Stops the process group as the shell's Ctrl+Z does; returns once continued.
void StopForShell();
