// A small program that drives the terminal console the way the run does:
// it saves the cursor and the page, draws a desktop with a window, reads
// keys until Esc and shows the code of each, then puts everything back and
// leaves with the two refusal lines. The pseudo-terminal tests run it.
//
//   console_demo [esc|picture|sound|ticks]
//     esc      Esc puts the screen back and ends with status 1
//     picture  Enter ends with a runtime error line, leaving the form drawn
//     sound    plays the start cue first
//     ticks    waits 18 ticks first and shows how long that took
//     fault    Enter writes into memory that may only be read

#include <sys/mman.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/run_exits.h"
#include "platform/console/console.h"
#include "platform/console/screen_memory.h"

namespace {

void Say(const std::string& line)
{
    if (!WriteStandardOutput(line + "\n"))
        EndProcess(101);
}

void Put(int col, int row, const std::string& text, std::uint8_t attr)
{
    for (unsigned char c : text) {
        if (col >= ScreenCols)
            return;
        ScreenBuffer[CellOffset(col, row)] = c;
        ScreenBuffer[CellOffset(col, row) + 1] = attr;
        ++col;
    }
}

void Fill(int x1, int y1, int x2, int y2, std::uint8_t attr)
{
    for (int row = y1; row <= y2; ++row)
        Put(x1, row, std::string(static_cast<std::size_t>(x2 - x1 + 1), ' '), attr);
}

std::string Hex(KeyCode key)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", key);
    return text;
}

void DrawDesktop()
{
    Fill(0, 0, 79, 24, 0x80);
    Fill(10, 3, 69, 14, 0x1F);
    Fill(11, 15, 70, 15, 0x08);
    Fill(70, 4, 70, 15, 0x08);
    Fill(10, 3, 69, 3, 0x4E);
    Put(12, 3, std::string("[") + '\x1f' + "] CONSOLE DEMO", 0x4E);
    Put(12, 5, std::string("Arrows: ") + '\x10' + " " + '\x11' + " " + '\x1e' + " " + '\x1f', 0x1F);
    Put(12, 6, "\xC9\xCD\xCD\xCB\xCD\xCD\xBB \xDA\xC4\xC2\xC4\xBF \xB0\xB1\xB2\xDB\xDC\xDD\xDE\xDF", 0x1E);
    Put(12, 7, "\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE", 0x1B);
    Put(12, 8, "\x8F\xE0\xA8\xA2\xA5\xE2 \x8C\xA8\xE0 \xF0\xF1", 0x1A);
    for (int c = 0; c < 16; ++c)
        Put(12 + 3 * c, 10, "  ", static_cast<std::uint8_t>(c << 4));
    for (int c = 0; c < 16; ++c)
        Put(12 + 3 * c, 11, "\xDB\xDB", static_cast<std::uint8_t>(c | 0x10));
    Put(12, 13, "Esc ends the demo.", 0x1F);
}

// A fault of the program itself: a write into a page mapped read-only.
void Fault()
{
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "esc";
    PrepareCancelExit();   // a cancel ends the demo as it ends the program
    Say("");
    Say("(*) Starting console demo");
    const std::uint8_t col = GetCursorCol();
    const std::uint8_t row = GetCursorRow();
    Say("(*) Setting Graph Interface.");
    Say("");
    static std::uint8_t saved[sizeof ScreenBuffer];
    std::memcpy(saved, ScreenBuffer, sizeof saved);
    SetCursorPos(0, 0);
    LoadShellFont();
    DisableBlink();
    DrawDesktop();
    if (mode == "sound") {
        Tone(8);
        WaitTicks(1);
        NoSound();
    }
    if (mode == "ticks") {
        const auto start = std::chrono::steady_clock::now();
        WaitTicks(17);
        const auto took = std::chrono::steady_clock::now() - start;
        Put(12, 12, "Waited " + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
                        " ms", 0x1F);
    }
    std::string history;
    SetCursorPos(12, 9);
    for (;;) {
        const KeyCode key = ReadKey();
        history = (history + " " + Hex(key)).substr(history.size() > 50 ? 5 : 0);
        Put(12, 9, "Keys:" + history, 0x1F);
        if (key == 0x011B)
            break;
        if (key == 0x1C0D && mode == "fault")
            Fault();
        if (key == 0x1C0D && mode == "picture") {
            Say("Runtime error 005 at 0000:0000.");
            EndProcess(5);
        }
    }
    RestoreRomFont();
    std::memcpy(ScreenBuffer, saved, sizeof saved);
    SetCursorPos(col, row);
    Say("(@) Terminated by user. Exit with errorlevel 1.");
    Say("(@) Thanks for use Kelmo Shell v3.0beta !");
    EndProcess(1);
}
