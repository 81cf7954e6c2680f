#include "platform/host/fatal_signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <unistd.h>

#include "platform/host/host_write.h"
#include "platform/host/unfinished_file.h"

namespace {

constexpr std::size_t LeaveLimit = 512;
constexpr std::size_t HandlerStackSize = 64 * 1024;

// The signals whose default action ends the process, with a core or
// without, and that can be caught; the real-time signals join them.
constexpr int FatalSignals[] = {
    SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2,
    SIGALRM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS,
};
// Taken as a cancel by the console; kept out while a handler runs.
constexpr int CancelSignals[] = {SIGINT, SIGHUP, SIGTERM};

// Filled before TtyFd is set, read only by the handler.
termios TtyModes{};
char LeaveBytes[LeaveLimit];
std::size_t LeaveLength = 0;
volatile std::sig_atomic_t TtyFd = -1;
volatile std::sig_atomic_t FormShown = 0;

// What each signal did before: the default action, or a sanitizer's report.
struct sigaction Previous[NSIG];

bool Caught = false;
// A stack of its own, so that a stack that overflowed is still put right.
alignas(16) char HandlerStack[HandlerStackSize];

// A fault of the running code itself comes again when the handler returns,
// at the very instruction, and meets the previous action there; any other
// signal is raised again, and taken once the handler returns.
bool FaultComesAgain(int sig, const siginfo_t* info)
{
    const bool fault = sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
    return fault && info != nullptr && info->si_code > 0;
}

void OnFatalSignal(int sig, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    const int fd = TtyFd;
    if (fd >= 0) {
        if (FormShown)
            WriteAll(fd, std::string_view(LeaveBytes, LeaveLength));
        tcsetattr(fd, TCSANOW, &TtyModes);
        tcflush(fd, TCIFLUSH);
    }
    RemoveUnfinishedFile();
    sigaction(sig, &Previous[sig], nullptr);
    if (!FaultComesAgain(sig, info))
        raise(sig);
    errno = savedErrno;
}

// A signal that the run was started with ignored stays ignored.
void CatchOne(int sig, const sigset_t& mask)
{
    sigaction(sig, nullptr, &Previous[sig]);
    if (Previous[sig].sa_handler == SIG_IGN)
        return;
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_mask = mask;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigaction(sig, &action, nullptr);
}

} // namespace

void CatchFatalSignals()
{
    if (Caught)
        return;
    Caught = true;
    std::signal(SIGXFSZ, SIG_IGN);

    stack_t stack{};
    stack.ss_sp = HandlerStack;
    stack.ss_size = sizeof HandlerStack;
    sigaltstack(&stack, nullptr);

    // While one handler runs, no other signal that ends or stops the run
    // comes in; SIGTTOU is held too, so that a run in the background may
    // still give the terminal its modes back.
    sigset_t mask;
    sigemptyset(&mask);
    for (int sig : FatalSignals)
        sigaddset(&mask, sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        sigaddset(&mask, sig);
    for (int sig : CancelSignals)
        sigaddset(&mask, sig);
    sigaddset(&mask, SIGTTOU);

    for (int sig : FatalSignals)
        CatchOne(sig, mask);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        CatchOne(sig, mask);
}

void KeepTerminalForSignals(int fd, const termios& modes, std::string_view leaveForm)
{
    TtyFd = -1;
    TtyModes = modes;
    LeaveLength = std::min(leaveForm.size(), sizeof LeaveBytes);
    std::memcpy(LeaveBytes, leaveForm.data(), LeaveLength);
    TtyFd = fd;
}

void SetFormShownForSignals(bool shown)
{
    FormShown = shown ? 1 : 0;
}
