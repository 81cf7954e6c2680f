#pragma once
// The PC console services: cursor, character set, blink switch, keyboard,
// timer ticks and speaker, and the route by which standard output and the
// end of the run pass the console.
//
// Two realisations exist and one of them is chosen at link time: the real
// terminal (platform/terminal/) and the scripted console of the tests
// (platform/console/scripted_console.cpp).

#include <cstdint>
#include <string_view>

#include "platform/console/key_codes.h"

// Cursor of the text page. A column or row of 255 means "not known"; putting
// the cursor at an unknown place leaves it where it is.
std::uint8_t GetCursorCol();
std::uint8_t GetCursorRow();
void SetCursorPos(std::uint8_t col, std::uint8_t row);
void HideCursor();
void ShowCursor();

// Character set and blink switch.
void LoadShellFont();
void RestoreRomFont();
void DisableBlink();

// Waits for a key and returns its BIOS code. The screen page is shown
// before the wait.
KeyCode ReadKey();

// The lines, each ended by a line end, that the run prints when the user
// cancels it at a key wait or by a signal; the console holds them for then.
void SetCancelLines(std::string_view lines);

// Ends the run as a cancel at a key wait does (terminal back, status 1)
// when an interrupt, hang-up or terminate has come in since: long work
// between two key waits asks here, so that it never holds off the user.
void AnswerPendingCancel();

// The low byte of the timer tick count (about 18.2 changes a second).
std::uint8_t TickByte();
// Returns after n + 1 changes of the tick byte; at once for n < 0.
void WaitTicks(std::int16_t n);

// The speaker at 1,193,182 / (256 n + 13) Hz until NoSound.
void Tone(std::uint8_t n);
void NoSound();

// Standard output passes the console, which holds it back while the form
// covers the same terminal. False when the bytes could not be written.
bool WriteStandardOutput(std::string_view bytes);

// Ends the process with the status, putting the terminal back first; then
// errorLine, when there is one, goes to standard error.
[[noreturn]] void EndProcess(int status, std::string_view errorLine = {});
