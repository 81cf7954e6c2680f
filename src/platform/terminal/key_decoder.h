#pragma once
// Turns the bytes a terminal sends into BIOS key codes. The decoder is fed
// whatever each read brings; a sequence cut between two reads waits in the
// decoder for the rest. A lone Esc is only known as such when no more bytes
// follow it within a short pause, which the caller reports with
// DecodeAfterPause.

#include <string>
#include <string_view>
#include <vector>

#include "platform/console/key_codes.h"

enum class InputKind {
    Key,            // a key with its BIOS code
    CursorReport,   // the terminal's answer to a cursor position request
    Cancel,         // Ctrl+C
    Suspend,        // Ctrl+Z
};

struct InputEvent {
    InputKind kind = InputKind::Key;
    KeyCode key = 0;
    int row = 0, col = 0;   // of a cursor report, counted from 1
    bool operator==(const InputEvent&) const = default;
};

// A key string from the terminal's description and the key it stands for.
struct KeyString {
    std::string bytes;
    KeyCode key = 0;
};

struct KeyTable {
    std::vector<KeyString> named;      // strings that begin with Esc
    bool backspaceIsCtrlH = false;     // the Backspace key sends 08h, so Ctrl+H is the same key
    bool delSendsDelete = false;       // 7Fh is the Delete key (and Backspace sends 08h)
};

struct KeyDecoder {
    std::string pending;
};

enum class PendingInput { None, LoneEsc, Partial };

std::vector<InputEvent> DecodeInput(KeyDecoder& decoder, const KeyTable& table, std::string_view bytes);

// Called when the pause after the last bytes has passed: a lone Esc becomes
// the Esc key; an unfinished sequence is dropped.
std::vector<InputEvent> DecodeAfterPause(KeyDecoder& decoder, const KeyTable& table);

PendingInput Pending(const KeyDecoder& decoder);

// BIOS codes of keys that have no code in key_codes.h.
constexpr KeyCode KeyTab = 0x0F09;
constexpr KeyCode KeyShiftTab = 0x0F00;
constexpr KeyCode KeyCtrlH = 0x2308;
constexpr KeyCode KeyInsert = 0x5200;
constexpr KeyCode KeyDelete = 0x5300;
constexpr KeyCode KeyF1 = 0x3B00;     // F1 .. F10 follow one by one
constexpr KeyCode KeyF11 = 0x8500;
constexpr KeyCode KeyF12 = 0x8600;
