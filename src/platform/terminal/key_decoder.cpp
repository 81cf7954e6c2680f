#include "platform/terminal/key_decoder.h"

#include <optional>

#include "platform/console/us_keyboard.h"
#include "platform/text/code_page_866.h"

namespace {

constexpr char Esc = '\x1b';
constexpr unsigned char Del = 0x7F;

// The keys that terminals send as sequences, with their BIOS codes alone and
// with Shift, Ctrl and Alt as the standard keyboard read gives them; 0 where
// that read gives nothing, and the key is ignored.
enum class Pad { Up, Down, Left, Right, Home, End, PgUp, PgDn, Insert, Delete };

struct Codes {
    KeyCode plain, shift, ctrl, alt;
};

constexpr Codes PadCodes[] = {
    {KeyUp, KeyUp, 0, 0},
    {KeyDown, KeyDown, 0, 0},
    {KeyLeft, KeyLeft, 0x7300, 0},
    {KeyRight, KeyRight, 0x7400, 0},
    {KeyHome, KeyHome, 0x7700, 0},
    {KeyEnd, KeyEnd, 0x7500, 0},
    {KeyPgUp, KeyPgUp, 0x8400, 0},
    {KeyPgDn, KeyPgDn, 0x7600, 0},
    {KeyInsert, KeyInsert, 0, 0},
    {KeyDelete, KeyDelete, 0, 0},
};

Codes FunctionCodes(int number)   // F1 is 1
{
    if (number == 11)
        return {KeyF11, 0x8700, 0x8900, 0x8B00};
    if (number == 12)
        return {KeyF12, 0x8800, 0x8A00, 0x8C00};
    const auto i = static_cast<KeyCode>((number - 1) << 8);
    return {static_cast<KeyCode>(KeyF1 + i), static_cast<KeyCode>(0x5400 + i),
            static_cast<KeyCode>(0x5E00 + i), static_cast<KeyCode>(0x6800 + i)};
}

// The modifier parameter of xterm's forms: 1 + (1 Shift, 2 Alt, 4 Ctrl).
constexpr int ModShift = 1, ModAlt = 2, ModCtrl = 4;

KeyCode WithModifier(Codes codes, int modifier)
{
    const int bits = modifier > 1 ? modifier - 1 : 0;
    if (bits & ModAlt)
        return (bits & ModCtrl) ? 0 : codes.alt;
    if (bits & ModCtrl)
        return codes.ctrl;
    if (bits & ModShift)
        return codes.shift;
    return codes.plain;
}

KeyCode PadKey(Pad pad, int modifier = 1)
{
    return WithModifier(PadCodes[static_cast<int>(pad)], modifier);
}

KeyCode FunctionKey(int number, int modifier = 1)
{
    return WithModifier(FunctionCodes(number), modifier);
}

// One decoded item from the front of the pending bytes. used == 0 means
// that the item is not complete yet.
struct Step {
    std::size_t used = 0;
    std::optional<InputEvent> event;
};

Step NeedMore() { return {}; }

Step Dropped(std::size_t used) { return {used, std::nullopt}; }

Step KeyStep(std::size_t used, KeyCode key)
{
    if (key == 0)
        return Dropped(used);
    return {used, InputEvent{InputKind::Key, key}};
}

Step EventStep(std::size_t used, InputKind kind) { return {used, InputEvent{kind}}; }

bool IsFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }
bool IsParamByte(char c) { return c >= 0x30 && c <= 0x3F; }

std::vector<int> SplitParams(std::string_view text)
{
    std::vector<int> params(1, 0);
    bool any = false;
    for (char c : text) {
        if (c == ';' || c == ':') {
            params.push_back(0);
        } else if (c >= '0' && c <= '9') {
            params.back() = params.back() * 10 + (c - '0');
            any = true;
            if (params.back() > 99999)
                params.back() = 99999;
        }
    }
    if (!any && params.size() == 1)
        params.clear();
    return params;
}

int Param(const std::vector<int>& params, std::size_t i, int fallback)
{
    return i < params.size() && params[i] != 0 ? params[i] : fallback;
}

// The number of CSI n ~ and the key it stands for, as xterm, rxvt, the
// Linux console and tmux send them.
KeyCode TildeKey(int number, int modifier)
{
    switch (number) {
    case 1: case 7: return PadKey(Pad::Home, modifier);
    case 2: return PadKey(Pad::Insert, modifier);
    case 3: return PadKey(Pad::Delete, modifier);
    case 4: case 8: return PadKey(Pad::End, modifier);
    case 5: return PadKey(Pad::PgUp, modifier);
    case 6: return PadKey(Pad::PgDn, modifier);
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(number - 10, modifier);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(number - 11, modifier);
    case 23: case 24: return FunctionKey(number - 12, modifier);
    default: return 0;
    }
}

KeyCode ArrowKey(char final, int modifier)
{
    switch (final) {
    case 'A': return PadKey(Pad::Up, modifier);
    case 'B': return PadKey(Pad::Down, modifier);
    case 'C': return PadKey(Pad::Right, modifier);
    case 'D': return PadKey(Pad::Left, modifier);
    case 'H': return PadKey(Pad::Home, modifier);
    case 'F': return PadKey(Pad::End, modifier);
    case 'P': case 'Q': case 'R': case 'S': return FunctionKey(final - 'P' + 1, modifier);
    default: return 0;
    }
}

constexpr int RxvtShift = 1 + ModShift;
constexpr int RxvtCtrl = 1 + ModCtrl;
constexpr int RxvtCtrlShift = 1 + ModCtrl + ModShift;

// ESC [ ... : the parameters, then one final byte. rxvt ends its shifted
// keys with "$", which is taken as a final byte here.
Step DecodeCsi(std::string_view s, bool paused)
{
    if (s.size() < 3)
        return paused ? Dropped(s.size()) : NeedMore();
    if (s[2] == '[') {   // the Linux console's F1 to F5
        if (s.size() < 4)
            return paused ? Dropped(s.size()) : NeedMore();
        const char c = s[3];
        return KeyStep(4, c >= 'A' && c <= 'E' ? FunctionKey(c - 'A' + 1) : 0);
    }
    std::size_t i = 2;
    const bool privateForm = s[i] == '?' || s[i] == '<' || s[i] == '>' || s[i] == '=';
    while (i < s.size() && IsParamByte(s[i]))
        ++i;
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F && s[i] != '$')
        ++i;
    if (i == s.size())
        return paused ? Dropped(s.size()) : NeedMore();
    const char final = s[i];
    if (!IsFinalByte(final) && final != '$')
        return Dropped(i);
    const std::size_t used = i + 1;
    if (privateForm)
        return Dropped(used);

    const std::vector<int> params = SplitParams(s.substr(2, i - 2));
    const int modifier = Param(params, 1, 1);
    switch (final) {
    case 'R':
        if (params.size() >= 2)
            return {used, InputEvent{InputKind::CursorReport, 0, params[0], params[1]}};
        return KeyStep(used, FunctionKey(3, modifier));
    case '~': return KeyStep(used, TildeKey(Param(params, 0, 0), modifier));
    case '$': return KeyStep(used, TildeKey(Param(params, 0, 0), RxvtShift));
    case '^': return KeyStep(used, TildeKey(Param(params, 0, 0), RxvtCtrl));
    case '@': return KeyStep(used, TildeKey(Param(params, 0, 0), RxvtCtrlShift));
    case 'a': case 'b': case 'c': case 'd':
        return KeyStep(used, ArrowKey(static_cast<char>(final - 'a' + 'A'), RxvtShift));
    case 'Z': return KeyStep(used, KeyShiftTab);
    default: return KeyStep(used, ArrowKey(final, modifier));
    }
}

// ESC O x: the cursor keys in application mode, F1 to F4, the keypad.
Step DecodeSs3(std::string_view s, bool paused)
{
    std::size_t i = 2;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';'))
        ++i;
    if (i == s.size())
        return paused ? Dropped(s.size()) : NeedMore();
    const char final = s[i];
    if (!IsFinalByte(final))
        return Dropped(i);
    const std::size_t used = i + 1;
    const std::vector<int> params = SplitParams(s.substr(2, i - 2));
    const int modifier = params.empty() ? 1 : Param(params, params.size() - 1, 1);
    if (final == 'M')
        return KeyStep(used, KeyEnter);
    if (final >= 'a' && final <= 'd')   // rxvt's Ctrl with the cursor keys
        return KeyStep(used, ArrowKey(static_cast<char>(final - 'a' + 'A'), RxvtCtrl));
    if (final >= 'j' && final <= 'y')   // the keypad in application mode
        return KeyStep(used, KeyForChar(static_cast<unsigned char>("*+,-./0123456789"[final - 'j'])));
    return KeyStep(used, ArrowKey(final, modifier));
}

// The longest key string of the terminal's description at the front, or 0;
// -1 when the bytes so far are the beginning of one.
long MatchNamed(std::string_view s, const KeyTable& table, KeyCode& key)
{
    long best = 0;
    bool prefix = false;
    for (const KeyString& k : table.named) {
        const std::string_view bytes = k.bytes;
        if (bytes.size() > 1 && s.substr(0, bytes.size()) == bytes && static_cast<long>(bytes.size()) > best) {
            best = static_cast<long>(bytes.size());
            key = k.key;
        } else if (s.size() < bytes.size() && bytes.substr(0, s.size()) == s) {
            prefix = true;
        }
    }
    if (best == 0 && prefix)
        return -1;
    return best;
}

std::size_t Utf8Length(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// A character of more than one byte; code page 866 letters come as their
// byte with scan code 0, other characters are ignored.
Step DecodeUtf8(std::string_view s, bool paused)
{
    const auto lead = static_cast<unsigned char>(s[0]);
    const std::size_t length = Utf8Length(lead);
    if (length == 0)
        return Dropped(1);
    for (std::size_t i = 1; i < length; ++i) {
        if (i == s.size())
            return paused ? Dropped(s.size()) : NeedMore();
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return Dropped(i);
    }
    std::string byte;
    if (!Utf8ToCodePage(s.substr(0, length), byte) || byte.size() != 1)
        return Dropped(length);
    return KeyStep(length, KeyForChar(static_cast<unsigned char>(byte[0])));
}

// Alt with a key of one character comes as Esc in front of what the key
// sends. Alt with a letter gives the letter's scan code and character 0;
// Alt with any other key (digits, signs, Enter, Backspace, control keys,
// characters of more than one byte, taken whole) is ignored, so that it
// never reads as Esc. s begins after the Esc.
Step DecodeAlt(std::string_view s, bool paused)
{
    const auto c = static_cast<unsigned char>(s[0]);
    if (c >= 0x80) {
        const Step character = DecodeUtf8(s, paused);
        return character.used == 0 ? NeedMore() : Dropped(1 + character.used);
    }
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return KeyStep(2, letter ? static_cast<KeyCode>(KeyForChar(c) & 0xFF00) : 0);
}

Step DecodeEscape(std::string_view s, const KeyTable& table, bool paused)
{
    if (s.size() == 1)
        return paused ? KeyStep(1, KeyEsc) : NeedMore();
    KeyCode key = 0;
    const long named = MatchNamed(s, table, key);
    if (named > 0)
        return KeyStep(static_cast<std::size_t>(named), key);
    if (named < 0 && !paused)
        return NeedMore();

    const char second = s[1];
    if (second == '[')
        return DecodeCsi(s, paused);
    if (second == 'O')
        return DecodeSs3(s, paused);
    if (second == Esc) {
        // Esc in front of a whole sequence is Alt with that key: ignored.
        if (s.size() == 2 && !paused)
            return NeedMore();
        if (s.size() > 2 && (s[2] == '[' || s[2] == 'O')) {
            const Step inner = DecodeEscape(s.substr(1), table, paused);
            return inner.used == 0 ? NeedMore() : Dropped(inner.used + 1);
        }
        return KeyStep(1, KeyEsc);
    }
    return DecodeAlt(s.substr(1), paused);
}

Step DecodeControl(unsigned char c, const KeyTable& table)
{
    switch (c) {
    case 0x00: return KeyStep(1, 0x0300);
    case 0x03: return EventStep(1, InputKind::Cancel);
    case 0x08: return KeyStep(1, table.backspaceIsCtrlH ? KeyBackspace : KeyCtrlH);
    case 0x09: return KeyStep(1, KeyTab);
    case 0x0A: case 0x0D: return KeyStep(1, KeyEnter);
    case 0x1A: return EventStep(1, InputKind::Suspend);
    case 0x1C: return KeyStep(1, 0x2B1C);
    case 0x1D: return KeyStep(1, 0x1B1D);
    case 0x1E: return KeyStep(1, 0x071E);
    case 0x1F: return KeyStep(1, 0x0C1F);
    case Del: return KeyStep(1, table.delSendsDelete ? KeyDelete : KeyBackspace);
    default: break;
    }
    // Ctrl with a letter: the letter's key and the control character.
    const KeyCode letter = KeyForChar(static_cast<unsigned char>('a' + c - 1));
    return KeyStep(1, static_cast<KeyCode>((letter & 0xFF00) | c));
}

Step DecodeFront(std::string_view s, const KeyTable& table, bool paused)
{
    const auto c = static_cast<unsigned char>(s[0]);
    if (c == Esc)
        return DecodeEscape(s, table, paused);
    if (c < 0x20 || c == Del)
        return DecodeControl(c, table);
    if (c < 0x80)
        return KeyStep(1, KeyForChar(c));
    return DecodeUtf8(s, paused);
}

std::vector<InputEvent> DecodePending(KeyDecoder& decoder, const KeyTable& table, bool paused)
{
    std::vector<InputEvent> events;
    std::size_t at = 0;
    while (at < decoder.pending.size()) {
        const Step step = DecodeFront(std::string_view(decoder.pending).substr(at), table, paused);
        if (step.used == 0)
            break;
        if (step.event)
            events.push_back(*step.event);
        at += step.used;
    }
    decoder.pending.erase(0, at);
    return events;
}

} // namespace

std::vector<InputEvent> DecodeInput(KeyDecoder& decoder, const KeyTable& table, std::string_view bytes)
{
    decoder.pending.append(bytes);
    return DecodePending(decoder, table, false);
}

std::vector<InputEvent> DecodeAfterPause(KeyDecoder& decoder, const KeyTable& table)
{
    return DecodePending(decoder, table, true);
}

PendingInput Pending(const KeyDecoder& decoder)
{
    if (decoder.pending.empty())
        return PendingInput::None;
    if (decoder.pending.find_first_not_of(Esc) == std::string::npos)
        return PendingInput::LoneEsc;
    return PendingInput::Partial;
}
