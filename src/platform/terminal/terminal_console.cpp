// The console services in a terminal. The program draws into ScreenBuffer;
// the terminal is only a view of it, brought up to date whenever the
// program waits for a key or for timer ticks. The form is shown on the
// terminal's alternate screen as long as the page differs from what it held
// when the console opened, so that putting the saved screen back gives the
// user the terminal exactly as it was.

#include "platform/console/console.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/host/fatal_signals.h"
#include "platform/console/screen_memory.h"
#include "platform/host/run_stop.h"
#include "platform/host/host_write.h"
#include "platform/terminal/escape_delay.h"
#include "platform/text/locale_text.h"
#include "platform/terminal/frame_renderer.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/speaker.h"
#include "platform/terminal/terminal_caps.h"
#include "platform/terminal/timer_ticks.h"
#include "platform/terminal/tty_session.h"

namespace {

constexpr std::string_view NoTerminal = "No terminal to draw the form on.";

constexpr std::uint8_t Unknown = 255;
constexpr int FormCols = 80;
constexpr int FormRows = 24;   // row 24 of the page holds only desktop
constexpr std::int64_t ShortestSequencePause = 100'000'000;
constexpr std::int64_t CursorReplyWait = 500'000'000;
constexpr std::size_t KeyBufferLimit = 4096;
constexpr std::uint32_t SpeakerDivisorLow = 13;

struct Place {
    std::uint8_t col = Unknown, row = Unknown;
    bool Known() const { return col != Unknown && row != Unknown; }
};

// How the form leaves the terminal: at the end of the run, at a cancel, or
// for a while when the user suspends the program.
enum class Leaving { Exit, Cancel, Suspend };

struct TerminalConsole {
    bool opened = false;
    std::string cancelLines;   // as the application gave them
    TtySession tty;
    TerminalCaps caps;
    TerminalView view;
    KeyDecoder decoder;
    std::int64_t pendingSince = -1;
    std::int64_t escPause = 0;        // a lone Esc waits this long for the rest of its sequence
    std::int64_t sequencePause = 0;   // and a begun sequence this long
    bool escAfterPause = false;       // the last input was an Esc settled by its pause
    std::deque<KeyCode> keys;
    std::array<std::uint8_t, sizeof ScreenBuffer> snapshot{};
    CharSet charset = CharSet::Rom;
    bool cursorHidden = false;
    Place cursor;                 // where SetCursorPos put it last
    Place runStart;               // the terminal's first answer: where the run's lines began
    bool shellHadTerminal = false;   // since a suspension: the shell has written on its screen
    std::optional<Place> reply;
    bool replyHolds = false;      // nothing was written since the reply came
    bool repliesMissing = false;
    bool formUp = false;
    bool sizeRequestShown = false;
    bool speaker = false;
    bool toneOn = false;
    bool bellDue = false;
    std::string heldOutput;
};

TerminalConsole Console;

[[noreturn]] void CancelRun();
void Suspend();
void Resume();

const char* Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool RemoteSession()
{
    return *Environment("SSH_CONNECTION") != '\0' || *Environment("SSH_TTY") != '\0';
}

void SetEscapePauses()
{
    Console.escPause = EscapeDelay(Environment("ESCDELAY"), RemoteSession());
    Console.sequencePause = std::max(Console.escPause, ShortestSequencePause);
}

[[noreturn]] void FailToOpen(std::string_view why)
{
    WriteAll(STDOUT_FILENO, "(!) " + std::string(why) + "\n");
    std::exit(1);
}

// A terminal or terminal description that could not be opened for want of
// a descriptor is no missing terminal: the run says what DOS would.
void StopWhenNoDescriptorLeft()
{
    const int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe < 0)
        StopWhenOutOfDescriptors(errno);
    else
        close(probe);
}

std::string ClearAll()
{
    const RenderCaps& r = Console.caps.render;
    return r.resetAttributes + Console.caps.clearScreen;
}

// The bytes that take the form off the terminal: plain attributes, the
// cursor shown, and the terminal's own screen back (or a clear one).
std::string LeavingScreen()
{
    const TerminalCaps& caps = Console.caps;
    std::string out = caps.render.resetAttributes + caps.render.showCursor;
    out += caps.enterAltScreen.empty() ? ClearAll() : caps.leaveAltScreen;
    return out;
}

void OpenConsole()
{
    if (Console.opened)
        return;
    std::signal(SIGPIPE, SIG_IGN);
    TtySession tty;
    if (!OpenTty(tty)) {
        StopWhenNoDescriptorLeft();
        FailToOpen(NoTerminal);
    }
    TerminalCaps caps = LoadTerminalCaps(Environment("TERM"), tty.fd, Utf8Locale(), Environment("COLORTERM"));
    if (!caps.problem.empty()) {
        StopWhenNoDescriptorLeft();
        close(tty.fd);
        FailToOpen(caps.problem);
    }
    Console.tty = tty;
    Console.caps = std::move(caps);
    std::memcpy(Console.snapshot.data(), ScreenBuffer, sizeof ScreenBuffer);
    CatchSignals();
    CatchFatalSignals();
    KeepTerminalForSignals(Console.tty.fd, Console.tty.original, LeavingScreen());
    EnterRawMode(Console.tty);
    Console.speaker = SpeakerAvailable(Console.tty.fd);
    SetEscapePauses();
    Console.opened = true;
}

void SendToTerminal(std::string_view bytes)
{
    if (!bytes.empty())
        Console.replyHolds = false;
    WriteAll(Console.tty.fd, bytes);   // a terminal that is gone ends the run at the next wait
}

bool FormInBuffer()
{
    return std::memcmp(ScreenBuffer, Console.snapshot.data(), sizeof ScreenBuffer) != 0;
}

bool TooSmall()
{
    return Console.tty.cols < FormCols || Console.tty.rows < FormRows;
}

Frame CurrentFrame(int rows)
{
    Frame frame;
    frame.page = ScreenBuffer;
    frame.rows = rows;
    frame.charset = Console.charset;
    frame.cursorShown = !Console.cursorHidden && Console.cursor.Known();
    frame.cursorCol = Console.cursor.col;
    frame.cursorRow = Console.cursor.row;
    frame.skipLastCell = Console.caps.lastCellScrolls && Console.tty.cols == FormCols && Console.tty.rows == rows;
    return frame;
}

int RowsShown()
{
    return Console.tty.rows > FormRows ? ScreenRows : FormRows;
}

std::string TakeBell()
{
    if (!Console.bellDue)
        return {};
    Console.bellDue = false;
    return Console.caps.ringBell;
}

bool FlushHeld()
{
    const bool written = WriteAll(STDOUT_FILENO, Console.heldOutput);
    Console.heldOutput.clear();
    return written;
}

// The bytes that put the form's screen up, sent with the first frame.
std::string EnterForm()
{
    SetFormShownForSignals(true);
    ForgetView(Console.view);
    Console.formUp = true;
    Console.sizeRequestShown = false;
    return Console.caps.enterAltScreen + Console.caps.enableLineDrawing + ClearAll();
}

// Where the lines after the form begin on the terminal's own screen: where
// the run put the cursor back, or where the run began. Once the shell has
// had the terminal, the places saved on its screen no longer hold, and the
// lines follow whatever the shell wrote.
Place LeavingPlace(Leaving how)
{
    if (Console.shellHadTerminal)
        return {};
    return how == Leaving::Cancel ? Console.runStart : Console.cursor;
}

// Back to the terminal's own screen. A form still in the page at the end
// stays visible as a picture above the lines that follow it; otherwise the
// cursor goes to the leaving place where that is known, and stays where
// the alternate screen left it where not.
void LeaveForm(Leaving how)
{
    const TerminalCaps& caps = Console.caps;
    const bool altScreen = !caps.enterAltScreen.empty();
    std::string out = LeavingScreen();
    const Place target = LeavingPlace(how);
    if (how == Leaving::Exit && FormInBuffer())
        out += "\r" + RenderPicture(CurrentFrame(FormRows), caps.render);
    else if (how != Leaving::Suspend && altScreen && target.Known())
        out += MoveCursor(caps, target.col, target.row);
    SendToTerminal(out);
    SetFormShownForSignals(false);
    ForgetView(Console.view);
    Console.formUp = false;
}

// An Esc that ended the run after its pause may have been the first byte of
// a key whose rest is still on its way; that rest is the program's input
// and must not reach the shell.
void DropLateInput(Leaving how)
{
    if (how == Leaving::Suspend || !Console.escAfterPause)
        return;
    std::string late;
    while (WaitForInput(Console.tty, Console.sequencePause) == WaitResult::Input && ReadAvailable(Console.tty, late))
        late.clear();
}

void PutTerminalBack(Leaving how)
{
    if (Console.toneOn && Console.speaker)
        SoundSpeaker(Console.tty.fd, 0);
    Console.toneOn = false;
    if (Console.formUp)
        LeaveForm(how);
    DropLateInput(how);
    LeaveRawMode(Console.tty);
}

void ShowSizeRequest()
{
    if (Console.sizeRequestShown)
        return;
    const std::string text = "The form needs a terminal of at least " + std::to_string(FormCols) + " columns and " +
                             std::to_string(FormRows) + " rows; this one has " + std::to_string(Console.tty.cols) +
                             " x " + std::to_string(Console.tty.rows) + ". Please enlarge it.";
    SendToTerminal(ClearAll() + MoveCursor(Console.caps, 0, 0) + text);
    ForgetView(Console.view);
    Console.sizeRequestShown = true;
}

// Brings the terminal up to date with the page.
void ShowScreen()
{
    if (!FormInBuffer()) {
        if (Console.formUp) {
            LeaveForm(Leaving::Exit);
            FlushHeld();
        }
        SendToTerminal(TakeBell());
        return;
    }
    const std::string entering = Console.formUp ? std::string() : EnterForm();
    if (TooSmall()) {
        SendToTerminal(entering);
        ShowSizeRequest();
        SendToTerminal(TakeBell());
        return;
    }
    SendToTerminal(entering + TakeBell() + RenderFrame(Console.view, CurrentFrame(RowsShown()), Console.caps.render));
}

void Redraw()
{
    ReadWindowSize(Console.tty);
    if (Console.formUp)
        SendToTerminal(ClearAll());
    ForgetView(Console.view);
    Console.sizeRequestShown = false;
}

std::uint8_t ReplyValue(int counted)
{
    return counted >= 1 && counted <= Unknown ? static_cast<std::uint8_t>(counted - 1) : Unknown;
}

void TakeEvents(const std::vector<InputEvent>& events)
{
    for (const InputEvent& e : events) {
        switch (e.kind) {
        case InputKind::Key:
            if (Console.keys.size() < KeyBufferLimit)
                Console.keys.push_back(e.key);
            break;
        case InputKind::CursorReport:
            Console.reply = Place{ReplyValue(e.col), ReplyValue(e.row)};
            break;
        case InputKind::Cancel:
            CancelRun();
        case InputKind::Suspend:
            Suspend();
            break;
        }
    }
}

void HandleSignals()
{
    const SignalFlags flags = TakeSignals();
    if (flags.cancel)
        CancelRun();
    if (flags.suspend)
        Suspend();
    if (flags.resumed)
        Resume();
    if (flags.resized)
        Redraw();
}

// Waits up to nanos (no limit when negative) for input or a signal and
// handles what came; a lone Esc or a cut sequence is settled after its pause.
void Listen(std::int64_t nanos)
{
    if (Console.pendingSince >= 0) {
        const bool loneEsc = Pending(Console.decoder) == PendingInput::LoneEsc;
        const std::int64_t pause = loneEsc ? Console.escPause : Console.sequencePause;
        const std::int64_t left = Console.pendingSince + pause - MonotonicNanos();
        if (left <= 0) {
            Console.pendingSince = -1;
            Console.escAfterPause = loneEsc;
            TakeEvents(DecodeAfterPause(Console.decoder, Console.caps.keys));
            return;
        }
        if (nanos < 0 || nanos > left)
            nanos = left;
    }
    switch (WaitForInput(Console.tty, nanos)) {
    case WaitResult::Input: {
        std::string bytes;
        if (!ReadAvailable(Console.tty, bytes))
            CancelRun();
        Console.escAfterPause = false;
        const std::vector<InputEvent> events = DecodeInput(Console.decoder, Console.caps.keys, bytes);
        Console.pendingSince = Pending(Console.decoder) == PendingInput::None ? -1 : MonotonicNanos();
        TakeEvents(events);
        break;
    }
    case WaitResult::HangUp:
        CancelRun();
    case WaitResult::TimeUp:
    case WaitResult::Signal:
        break;
    }
    HandleSignals();
}

Place AskCursor()
{
    if (Console.formUp)
        return Console.cursor;
    if (Console.repliesMissing)
        return {};
    if (Console.replyHolds)
        return *Console.reply;   // the column and the row are asked one after the other
    Console.reply.reset();
    SendToTerminal(Console.caps.cursorRequest);
    const std::int64_t deadline = MonotonicNanos() + CursorReplyWait;
    while (!Console.reply) {
        const std::int64_t left = deadline - MonotonicNanos();
        if (left <= 0) {
            Console.repliesMissing = true;
            return {};
        }
        Listen(left);
    }
    if (!Console.runStart.Known())
        Console.runStart = *Console.reply;
    Console.replyHolds = true;
    return *Console.reply;
}

[[noreturn]] void CancelRun()
{
    PutTerminalBack(Leaving::Cancel);
    FlushHeld();
    WriteAll(STDOUT_FILENO, Console.cancelLines);
    std::exit(1);
}

void Suspend()
{
    PutTerminalBack(Leaving::Suspend);
    Console.shellHadTerminal = true;
    StopForShell();
    Resume();
}

void Resume()
{
    EnterRawMode(Console.tty);
    Redraw();
}

} // namespace

std::uint8_t GetCursorCol()
{
    OpenConsole();
    return AskCursor().col;
}

std::uint8_t GetCursorRow()
{
    OpenConsole();
    return AskCursor().row;
}

// The place that GetCursorCol/GetCursorRow gave as unknown (255) stays
// unknown here: nothing is moved to it.
void SetCursorPos(std::uint8_t col, std::uint8_t row)
{
    OpenConsole();
    Console.cursor = {col, row};
}

void HideCursor()
{
    OpenConsole();
    Console.cursorHidden = true;
}

void ShowCursor()
{
    OpenConsole();
    Console.cursorHidden = false;
}

void LoadShellFont()
{
    OpenConsole();
    Console.charset = CharSet::Shell;
}

void RestoreRomFont()
{
    OpenConsole();
    Console.charset = CharSet::Rom;
}

// Attribute bit 7 is always shown as a bright background: a terminal has
// no blinking to switch off.
void DisableBlink()
{
    OpenConsole();
}

KeyCode ReadKey()
{
    OpenConsole();
    for (;;) {
        ShowScreen();
        const bool requestShown = Console.formUp && TooSmall();
        if (requestShown)
            Console.keys.clear();   // typed at the request, not at the form
        if (!Console.keys.empty()) {
            const KeyCode key = Console.keys.front();
            Console.keys.pop_front();
            return key;
        }
        Listen(-1);
    }
}

void SetCancelLines(std::string_view lines)
{
    Console.cancelLines = lines;
}

void AnswerPendingCancel()
{
    if (Console.opened && CancelPending())
        CancelRun();
}

std::uint8_t TickByte()
{
    return static_cast<std::uint8_t>(TicksAt(MonotonicNanos()));
}

void WaitTicks(std::int16_t n)
{
    if (n < 0)
        return;
    OpenConsole();
    ShowScreen();
    for (int i = 0; i <= n; ++i) {
        const std::uint8_t start = TickByte();
        while (TickByte() == start) {
            const std::int64_t now = MonotonicNanos();
            Listen(NextTickAt(now) - now);
            ShowScreen();
        }
    }
}

void Tone(std::uint8_t n)
{
    OpenConsole();
    if (Console.speaker)
        SoundSpeaker(Console.tty.fd, 256u * n + SpeakerDivisorLow);
    else if (!Console.toneOn)
        Console.bellDue = true;   // one bell for each cue
    Console.toneOn = true;
}

void NoSound()
{
    OpenConsole();
    if (Console.speaker)
        SoundSpeaker(Console.tty.fd, 0);
    Console.toneOn = false;
}

bool WriteStandardOutput(std::string_view bytes)
{
    std::signal(SIGPIPE, SIG_IGN);
    Console.replyHolds = false;
    if (Console.opened && Console.formUp && Console.tty.standardOutputHere) {
        if (FormInBuffer()) {
            Console.heldOutput.append(bytes);
            return true;
        }
        LeaveForm(Leaving::Exit);
        if (!FlushHeld())
            return false;
    }
    return WriteAll(STDOUT_FILENO, bytes);
}

void EndProcess(int status, std::string_view errorLine)
{
    if (Console.opened) {
        PutTerminalBack(Leaving::Exit);
        FlushHeld();
    }
    WriteAll(STDERR_FILENO, errorLine);
    std::exit(status);
}
