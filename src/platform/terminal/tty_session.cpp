#include "platform/terminal/tty_session.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int DefaultCols = 80;
constexpr int DefaultRows = 24;

volatile std::sig_atomic_t CancelSignal = 0;
volatile std::sig_atomic_t SuspendSignal = 0;
volatile std::sig_atomic_t ContinueSignal = 0;
volatile std::sig_atomic_t ResizeSignal = 0;

sigset_t WaitMask;   // the mask in force inside the waits

constexpr int CaughtSignals[] = {SIGINT, SIGHUP, SIGTERM, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int CancelSignals[] = {SIGINT, SIGHUP, SIGTERM};

void OnSignal(int sig)
{
    switch (sig) {
    case SIGTSTP: SuspendSignal = 1; break;
    case SIGCONT: ContinueSignal = 1; break;
    case SIGWINCH: ResizeSignal = 1; break;
    default: CancelSignal = 1; break;
    }
}

void Handle(int sig, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

// A signal that arrives while the terminal is ready stays pending: ppoll
// returns the ready terminal and blocks the signal again without taking it
// (a hang-up brings SIGHUP and a ready terminal at once). Let it in here.
void TakePendingSignals()
{
    sigset_t pending;
    sigpending(&pending);
    for (int sig : CaughtSignals) {
        if (sigismember(&pending, sig)) {
            sigset_t outside;
            sigprocmask(SIG_SETMASK, &WaitMask, &outside);
            sigprocmask(SIG_SETMASK, &outside, nullptr);
            return;
        }
    }
}

// A descriptor of /dev/tty stats as /dev/tty itself, so the controlling
// terminal is known by its session instead.
bool IsControllingTerminal(int fd)
{
    return isatty(fd) && tcgetsid(fd) == getsid(0);
}

} // namespace

bool OpenTty(TtySession& tty)
{
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (tcgetattr(fd, &tty.original) != 0) {
        close(fd);
        return false;
    }
    tty.fd = fd;
    tty.standardOutputHere = IsControllingTerminal(STDOUT_FILENO);
    ReadWindowSize(tty);
    return true;
}

void EnterRawMode(const TtySession& tty)
{
    termios raw = tty.original;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(tty.fd, TCSADRAIN, &raw);
}

void LeaveRawMode(const TtySession& tty)
{
    tcsetattr(tty.fd, TCSADRAIN, &tty.original);
    tcflush(tty.fd, TCIFLUSH);
}

void ReadWindowSize(TtySession& tty)
{
    winsize size{};
    if (ioctl(tty.fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        tty.cols = size.ws_col;
        tty.rows = size.ws_row;
    } else {
        tty.cols = DefaultCols;
        tty.rows = DefaultRows;
    }
}

// Called when the terminal is ready: a first read that brings nothing, or
// fails, finds a terminal that has hung up.
bool ReadAvailable(const TtySession& tty, std::string& bytes)
{
    char chunk[256];
    for (bool first = true;; first = false) {
        const ssize_t n = read(tty.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return !first && n == 0;
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < sizeof chunk)
            return true;
    }
}

void CatchSignals()
{
    sigset_t caught;
    sigemptyset(&caught);
    for (int sig : CaughtSignals) {
        sigaddset(&caught, sig);
        Handle(sig, OnSignal);
    }
    sigprocmask(SIG_BLOCK, &caught, &WaitMask);
    for (int sig : CaughtSignals)
        sigdelset(&WaitMask, sig);
}

SignalFlags TakeSignals()
{
    SignalFlags flags;
    flags.cancel = CancelSignal != 0;
    flags.suspend = SuspendSignal != 0;
    flags.resumed = ContinueSignal != 0;
    flags.resized = ResizeSignal != 0;
    CancelSignal = 0;
    SuspendSignal = 0;
    ContinueSignal = 0;
    ResizeSignal = 0;
    return flags;
}

// Outside the waits the signals are blocked, so one that came is pending.
bool CancelPending()
{
    if (CancelSignal != 0)
        return true;
    sigset_t pending;
    sigpending(&pending);
    for (int sig : CancelSignals)
        if (sigismember(&pending, sig))
            return true;
    return false;
}

WaitResult WaitForInput(const TtySession& tty, std::int64_t nanos)
{
    pollfd watch{tty.fd, POLLIN, 0};
    timespec limit{};
    if (nanos >= 0) {
        limit.tv_sec = static_cast<time_t>(nanos / 1000000000);
        limit.tv_nsec = static_cast<long>(nanos % 1000000000);
    }
    const int n = ppoll(&watch, 1, nanos >= 0 ? &limit : nullptr, &WaitMask);
    if (n < 0)
        return errno == EINTR ? WaitResult::Signal : WaitResult::HangUp;
    TakePendingSignals();
    if (n == 0)
        return WaitResult::TimeUp;
    if (watch.revents & (POLLHUP | POLLERR | POLLNVAL))
        return WaitResult::HangUp;
    return WaitResult::Input;
}

void StopForShell()
{
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    Handle(SIGTSTP, SIG_DFL);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    kill(0, SIGTSTP);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    Handle(SIGTSTP, OnSignal);
    // The continue that woke us is answered by the caller already.
    sigset_t cont;
    sigemptyset(&cont);
    sigaddset(&cont, SIGCONT);
    const timespec now{};
    sigtimedwait(&cont, nullptr, &now);
}
