/*
 * Stands in for the console with a queue of keys and a set of records, all in file-wide state. A
 * test scripts keys, runs the code under test, then reads what the calls left behind: output,
 * sounds, steps and a picture of the page for each key read. Ending the run, by EndProcess or an
 * answered cancel, leaves by an exception. The records outlive a test, so a test that needs a
 * clean start calls ResetScriptedConsole first.
 */
#include "platform/console/scripted_console.h"

#include <deque>

#include "platform/console/console.h"
#include "platform/console/screen_memory.h"
#include "platform/console/us_keyboard.h"

namespace {

std::deque<KeyCode> Script;
std::string Collected;
std::string CollectedErrors;
std::vector<SoundStep> Sounds;
ConsoleTrace State;
std::uint8_t Ticks = 0;
bool OutputFails = false;
bool CancelDue = false;
std::string CancelLines;
std::vector<std::string> Steps;
int KeysGiven = 0;
std::vector<ScreenPicture> Pictures;

} // namespace

void ResetScriptedConsole()
{
    Script.clear();
    Collected.clear();
    CollectedErrors.clear();
    Sounds.clear();
    State = {};
    OutputFails = false;
    CancelDue = false;
    CancelLines.clear();
    Steps.clear();
    KeysGiven = 0;
    Pictures.clear();
}

void ScriptKeys(std::initializer_list<KeyCode> keys)
{
    Script.insert(Script.end(), keys);
    KeysGiven += static_cast<int>(keys.size());
}

void ScriptText(std::string_view text)
{
    for (char c : text)
        Script.push_back(KeyForChar(static_cast<unsigned char>(c)));
    KeysGiven += static_cast<int>(text.size());
}

void FailStandardOutput(bool fail) { OutputFails = fail; }
void ScriptCancel() { CancelDue = true; }

const ConsoleTrace& Trace() { return State; }
int KeysScripted() { return KeysGiven; }
const std::vector<std::string>& ConsoleSteps() { return Steps; }

std::string TakeStandardOutput()
{
    std::string taken;
    taken.swap(Collected);
    return taken;
}

std::string TakeStandardError()
{
    std::string taken;
    taken.swap(CollectedErrors);
    return taken;
}

std::vector<SoundStep> TakeSounds()
{
    std::vector<SoundStep> taken;
    taken.swap(Sounds);
    return taken;
}

// The reference holds only until the next ReadKey or reset, since Pictures may move as it grows; a
// number without a picture throws std::out_of_range.
const ScreenPicture& ScreenAtKey(int n) { return Pictures.at(n); }

int KeysLeft() { return static_cast<int>(Script.size()); }

std::uint8_t GetCursorCol() { return State.cursorCol; }
std::uint8_t GetCursorRow() { return State.cursorRow; }
void SetCursorPos(std::uint8_t col, std::uint8_t row)
{
    State.cursorCol = col;
    State.cursorRow = row;
    Steps.push_back("cursor " + std::to_string(col) + "," + std::to_string(row));
}
void HideCursor() { State.cursorHidden = true; }
void ShowCursor() { State.cursorHidden = false; }
void LoadShellFont()
{
    State.shellFont = true;
    Steps.push_back("shell font");
}
void RestoreRomFont()
{
    State.shellFont = false;
    Steps.push_back("rom font");
}
void DisableBlink() { State.blinkDisabled = true; }

KeyCode ReadKey()
{
    if (Script.empty())
        throw ScriptRanOut{};
    // Taken only once a key is certain, so that picture n and key n keep the same number.
    Pictures.emplace_back(ScreenBuffer, ScreenBuffer + sizeof ScreenBuffer);
    const KeyCode key = Script.front();
    Script.pop_front();
    Steps.push_back("key");
    ++State.keysRead;
    return key;
}

void SetCancelLines(std::string_view lines) { CancelLines = lines; }

void AnswerPendingCancel()
{
    if (!CancelDue)
        return;
    // Cleared before the throw, so that one scripted cancel ends one run and a test may go on
    // after catching it.
    CancelDue = false;
    Collected += CancelLines;
    throw ProgramEnded{1};
}

std::uint8_t TickByte() { return Ticks; }

void WaitTicks(std::int16_t n)
{
    if (n < 0)
        return;
    Sounds.push_back({SoundKind::Wait, n});
    // The tick byte wraps at 256: from 254, a wait of 3 adds 4 and leaves 2.
    Ticks = static_cast<std::uint8_t>(Ticks + n + 1);
}

void Tone(std::uint8_t n) { Sounds.push_back({SoundKind::Tone, n}); }
void NoSound() { Sounds.push_back({SoundKind::Silence, 0}); }

bool WriteStandardOutput(std::string_view bytes)
{
    // A failed write leaves neither bytes nor a step behind.
    if (OutputFails)
        return false;
    Collected.append(bytes);
    Steps.push_back("output");
    return true;
}

void EndProcess(int status, std::string_view errorLine)
{
    CollectedErrors.append(errorLine);
    Steps.push_back("end " + std::to_string(status));
    throw ProgramEnded{status};
}
