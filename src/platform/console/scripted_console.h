#pragma once
// The console of the tests: keys come from a script, standard output is
// collected, ticks pass at once, tones are recorded in order, and the end
// of the run is thrown as ProgramEnded so that a test can look at it.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/key_codes.h"

struct ProgramEnded {
    int status;
};

// Thrown by ReadKey when the script holds no more keys.
struct ScriptRanOut {};

enum class SoundKind { Tone, Wait, Silence };
struct SoundStep {
    SoundKind kind;
    int value;
    bool operator==(const SoundStep&) const = default;
};

struct ConsoleTrace {
    std::uint8_t cursorCol = 0;
    std::uint8_t cursorRow = 0;
    bool cursorHidden = false;
    bool shellFont = false;
    bool blinkDisabled = false;
    int keysRead = 0;
};

void ResetScriptedConsole();

// The console's steps in the order they were taken: "shell font", "rom
// font", "cursor C,R", "key" for each key read, "output" for each piece of
// standard output, "end N".
const std::vector<std::string>& ConsoleSteps();
void ScriptKeys(std::initializer_list<KeyCode> keys);
// Each character as the key that types it on the US layout.
void ScriptText(std::string_view text);
// The keys scripted so far: the number of the next one scripted, as
// ScreenAtKey counts the keys read, so that a test names the moment a key
// is read by where it scripts it.
int KeysScripted();
// Makes the next AnswerPendingCancel end the run as a cancel does (status 1).
void ScriptCancel();
// Makes standard output fail, as a full disk would.
void FailStandardOutput(bool fail);

const ConsoleTrace& Trace();
// The text page as it stood when key n (from 0) was read: what the user saw.
using ScreenPicture = std::vector<std::uint8_t>;
const ScreenPicture& ScreenAtKey(int n);

std::string TakeStandardOutput();
// What the end of the run wrote on standard error.
std::string TakeStandardError();
std::vector<SoundStep> TakeSounds();
int KeysLeft();
