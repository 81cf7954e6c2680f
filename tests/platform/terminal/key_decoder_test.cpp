/*
 * Checks how bytes from a terminal become DOS key codes and other input events. DecodeInput takes
 * the bytes of one read and keeps an unfinished sequence or character in the KeyDecoder;
 * DecodeAfterPause settles what is left once no more bytes follow. A lone Esc and the start of a
 * longer sequence begin alike, so the pause alone tells them apart. One table of byte strings runs
 * both whole and cut into single bytes, and the later tests follow the decoder's state step by
 * step.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_caps.h"

namespace {

const KeyTable& TableFor(const std::string& term)
{
    // Descriptions are loaded once per terminal name. References into a std::map stay valid when
    // entries are added, so a caller may keep its table while others are loaded.
    static std::map<std::string, KeyTable> tables;
    auto found = tables.find(term);
    if (found == tables.end())
        found = tables.emplace(term, LoadTerminalCaps(term, -1, true, "").keys).first;
    return found->second;
}

std::vector<KeyCode> Keys(const std::vector<InputEvent>& events)
{
    std::vector<KeyCode> keys;
    for (const InputEvent& e : events)
        keys.push_back(e.kind == InputKind::Key ? e.key : static_cast<KeyCode>(0xFFFF));
    return keys;
}

// The keys of the bytes fed in one read, the pause after them included.
std::vector<KeyCode> DecodeWhole(const KeyTable& table, const std::string& bytes)
{
    KeyDecoder decoder;
    std::vector<InputEvent> events = DecodeInput(decoder, table, bytes);
    // Without this step a trailing Esc would stay in the decoder and be missing from the result.
    for (const InputEvent& e : DecodeAfterPause(decoder, table))
        events.push_back(e);
    return Keys(events);
}

// The same bytes arriving one at a time, without a pause between them.
std::vector<KeyCode> DecodeByteByByte(const KeyTable& table, const std::string& bytes)
{
    KeyDecoder decoder;
    std::vector<InputEvent> events;
    for (char c : bytes) {
        // The decoder lives across the calls, so a sequence has to be put together from its state
        // and not from the bytes of one read.
        for (const InputEvent& e : DecodeInput(decoder, table, std::string(1, c)))
            events.push_back(e);
    }
    for (const InputEvent& e : DecodeAfterPause(decoder, table))
        events.push_back(e);
    return Keys(events);
}

struct Case {
    const char* name;
    // The same byte can be a different key elsewhere: 0x08 is KeyCtrlH under xterm-256color but
    // KeyBackspace under vt220.
    const char* term;
    std::string bytes;
    // An empty list means that the bytes must be swallowed without yielding any key.
    std::vector<KeyCode> keys;
};

// Function keys have consecutive scan codes in the high byte, so F(5) is KeyF1 + 0x0400. This
// holds up to F10; F11 and F12 have constants of their own.
constexpr KeyCode F(int n) { return static_cast<KeyCode>(KeyF1 + ((n - 1) << 8)); }

// Key codes hold the scan code in the high byte and the character in the low one: a is 0x1E61, and
// Alt+A is 0x1E00 with no character. Cyrillic letters have scan code 0 and their code page byte,
// so U+0416 gives 0x0086. In xterm sequences the parameter 2 stands for Shift, 3 for Alt and 5 for
// Ctrl. Literals such as "\x1b" "a" are split because a hexadecimal escape would otherwise take in
// the a as another digit.
const Case kCases[] = {
    {"xterm up (application mode)", "xterm-256color", "\x1bOA", {KeyUp}},
    {"xterm up (normal mode)", "xterm-256color", "\x1b[A", {KeyUp}},
    {"xterm down", "xterm-256color", "\x1bOB", {KeyDown}},
    {"xterm left", "xterm-256color", "\x1b[D", {KeyLeft}},
    {"xterm right", "xterm-256color", "\x1bOC", {KeyRight}},
    {"xterm home SS3", "xterm-256color", "\x1bOH", {KeyHome}},
    {"xterm home CSI", "xterm-256color", "\x1b[H", {KeyHome}},
    {"xterm end SS3", "xterm-256color", "\x1bOF", {KeyEnd}},
    {"xterm end CSI", "xterm-256color", "\x1b[F", {KeyEnd}},
    {"xterm pgup", "xterm-256color", "\x1b[5~", {KeyPgUp}},
    {"xterm pgdn", "xterm-256color", "\x1b[6~", {KeyPgDn}},
    {"xterm delete", "xterm-256color", "\x1b[3~", {KeyDelete}},
    {"xterm insert", "xterm-256color", "\x1b[2~", {KeyInsert}},
    {"xterm F1", "xterm-256color", "\x1bOP", {F(1)}},
    {"xterm F4", "xterm-256color", "\x1bOS", {F(4)}},
    {"xterm F5", "xterm-256color", "\x1b[15~", {F(5)}},
    {"xterm F10", "xterm-256color", "\x1b[21~", {F(10)}},
    {"xterm F11", "xterm-256color", "\x1b[23~", {KeyF11}},
    {"xterm F12", "xterm-256color", "\x1b[24~", {KeyF12}},
    {"xterm shift+F1", "xterm-256color", "\x1b[1;2P", {0x5400}},
    {"xterm ctrl+F5", "xterm-256color", "\x1b[15;5~", {0x6200}},
    {"xterm alt+F2", "xterm-256color", "\x1b[1;3Q", {0x6900}},
    {"xterm shift+up is up", "xterm-256color", "\x1b[1;2A", {KeyUp}},
    {"xterm ctrl+right", "xterm-256color", "\x1b[1;5C", {0x7400}},
    {"xterm ctrl+left", "xterm-256color", "\x1b[1;5D", {0x7300}},
    {"xterm ctrl+home", "xterm-256color", "\x1b[1;5H", {0x7700}},
    {"xterm ctrl+pgdn", "xterm-256color", "\x1b[6;5~", {0x7600}},
    {"xterm alt+up ignored", "xterm-256color", "\x1b[1;3A", {}},
    {"xterm ctrl+up ignored", "xterm-256color", "\x1b[1;5A", {}},
    {"xterm shift+tab", "xterm-256color", "\x1b[Z", {KeyShiftTab}},
    {"xterm keypad enter", "xterm-256color", "\x1bOM", {KeyEnter}},
    {"xterm backspace", "xterm-256color", "\x7f", {KeyBackspace}},
    {"xterm ctrl+h", "xterm-256color", "\x08", {KeyCtrlH}},
    {"enter", "xterm-256color", "\r", {KeyEnter}},
    {"line feed as enter", "xterm-256color", "\n", {KeyEnter}},
    {"tab", "xterm-256color", "\t", {KeyTab}},
    {"small letter", "xterm-256color", "a", {0x1E61}},
    {"capital letter", "xterm-256color", "A", {0x1E41}},
    {"digit", "xterm-256color", "1", {0x0231}},
    {"blank", "xterm-256color", " ", {0x3920}},
    {"backslash", "xterm-256color", "\\", {0x2B5C}},
    {"ctrl+a", "xterm-256color", "\x01", {0x1E01}},
    {"ctrl+s without flow control", "xterm-256color", "\x13", {0x1F13}},
    {"cyrillic capital zhe", "xterm-256color", "\xD0\x96", {0x0086}},
    {"cyrillic small ya", "xterm-256color", "\xD1\x8F", {0x00EF}},
    {"cyrillic yo", "xterm-256color", "\xD0\x81", {0x00F0}},
    {"box corner from the code page", "xterm-256color", "\xE2\x95\x94", {0x00C9}},
    {"latin e acute ignored", "xterm-256color", "\xC3\xA9", {}},
    {"emoji ignored", "xterm-256color", "\xF0\x9F\x98\x80", {}},
    {"stray continuation byte ignored", "xterm-256color", "\x80x", {0x2D78}},
    {"alt+a", "xterm-256color", "\x1b" "a", {0x1E00}},
    {"alt+digit ignored", "xterm-256color", "\x1b" "1", {}},
    {"several keys in one read", "xterm-256color", "ab\x1b[Ac", {0x1E61, 0x3062, KeyUp, 0x2E63}},
    {"unknown private sequence ignored", "xterm-256color", "\x1b[?1;2cx", {0x2D78}},
    {"alt+enter ignored", "xterm-256color", "\x1b\r", {}},
    {"alt+backspace ignored", "xterm-256color", "\x1b\x7f", {}},
    {"alt+tab ignored", "xterm-256color", "\x1b\t", {}},
    {"alt+ctrl+c is no cancel", "xterm-256color", "\x1b\x03", {}},
    {"alt+cyrillic small a ignored", "xterm-256color", "\x1b\xD0\xB0", {}},
    {"alt+box corner ignored whole", "xterm-256color", "\x1b\xE2\x95\x94x", {0x2D78}},
    {"alt+emoji ignored whole", "xterm-256color", "\x1b\xF0\x9F\x98\x80", {}},
    {"alt+broken character ignored", "xterm-256color", "\x1b\xD0x", {0x2D78}},
    {"alt+stray byte ignored", "xterm-256color", "\x1b\x80x", {0x2D78}},
    {"two lone escs", "xterm-256color", "\x1b\x1b", {KeyEsc, KeyEsc}},
    {"alt with a sequence ignored", "rxvt", "\x1b\x1b[A", {}},

    {"rxvt home", "rxvt", "\x1b[7~", {KeyHome}},
    {"rxvt end", "rxvt", "\x1b[8~", {KeyEnd}},
    {"rxvt F1", "rxvt", "\x1b[11~", {F(1)}},
    {"rxvt F4", "rxvt", "\x1b[14~", {F(4)}},
    {"rxvt up", "rxvt", "\x1b[A", {KeyUp}},
    {"rxvt shift+up", "rxvt", "\x1b[a", {KeyUp}},
    {"rxvt ctrl+left", "rxvt", "\x1bOd", {0x7300}},
    {"rxvt shift+insert", "rxvt", "\x1b[2$", {KeyInsert}},
    {"rxvt ctrl+pgup", "rxvt", "\x1b[5^", {0x8400}},
    {"rxvt ctrl+delete ignored", "rxvt", "\x1b[3^", {}},
    {"rxvt backspace", "rxvt", "\x7f", {KeyBackspace}},

    {"linux F1", "linux", "\x1b[[A", {F(1)}},
    {"linux F5", "linux", "\x1b[[E", {F(5)}},
    {"linux F6", "linux", "\x1b[17~", {F(6)}},
    {"linux home", "linux", "\x1b[1~", {KeyHome}},
    {"linux end", "linux", "\x1b[4~", {KeyEnd}},
    {"linux delete", "linux", "\x1b[3~", {KeyDelete}},
    {"linux pgdn", "linux", "\x1b[6~", {KeyPgDn}},
    {"linux down", "linux", "\x1b[B", {KeyDown}},

    {"tmux home", "tmux-256color", "\x1b[1~", {KeyHome}},
    {"tmux end", "tmux-256color", "\x1b[4~", {KeyEnd}},
    {"tmux up", "tmux-256color", "\x1bOA", {KeyUp}},
    {"tmux F1", "tmux-256color", "\x1bOP", {F(1)}},
    {"tmux F12", "tmux-256color", "\x1b[24~", {KeyF12}},
    {"tmux ctrl+left", "tmux-256color", "\x1b[1;5D", {0x7300}},
    {"screen end", "screen", "\x1b[4~", {KeyEnd}},

    {"vt220 backspace sends ctrl+h", "vt220", "\x08", {KeyBackspace}},
    {"vt220 delete key", "vt220", "\x1b[3~", {KeyDelete}},
    {"vt220 alt+backspace ignored", "vt220", "\x1b\x08", {}},
};

TEST(KeyDecoder, DecodesWhatTerminalsSend)
{
    for (const Case& c : kCases)
        EXPECT_EQ(DecodeWhole(TableFor(c.term), c.bytes), c.keys) << c.name;
}

// Runs the same rows as the test above, so a row added to the table must hold for both ways of
// arrival. The cuts also fall inside UTF-8 characters and right after an Esc.
TEST(KeyDecoder, PutsSequencesCutBetweenReadsTogether)
{
    for (const Case& c : kCases)
        EXPECT_EQ(DecodeByteByByte(TableFor(c.term), c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, TellsALoneEscOnlyAfterThePause)
{
    const KeyTable& table = TableFor("xterm-256color");
    KeyDecoder decoder;
    EXPECT_TRUE(DecodeInput(decoder, table, "\x1b").empty());
    // A lone Esc has a pending state of its own, apart from Partial, because it is a key in itself
    // if nothing follows, while a partial sequence is not.
    EXPECT_EQ(Pending(decoder), PendingInput::LoneEsc);
    EXPECT_EQ(Keys(DecodeAfterPause(decoder, table)), std::vector<KeyCode>{KeyEsc});
    EXPECT_EQ(Pending(decoder), PendingInput::None);
}

TEST(KeyDecoder, AKeyAfterTheEscPauseIsNoAltCombination)
{
    // This local type hides the Case of the big table within the test.
    struct Case {
        const char* name;
        const char* after;
        KeyCode key;
    };
    const Case cases[] = {
        {"enter", "\r", KeyEnter},
        {"backspace", "\x7f", KeyBackspace},
        {"cyrillic small a", "\xD0\xB0", 0x00A0},
        {"letter", "a", 0x1E61},
    };
    const KeyTable& table = TableFor("xterm-256color");
    for (const Case& c : cases) {
        KeyDecoder decoder;
        EXPECT_TRUE(DecodeInput(decoder, table, "\x1b").empty()) << c.name;
        EXPECT_EQ(Keys(DecodeAfterPause(decoder, table)), std::vector<KeyCode>{KeyEsc}) << c.name;
        // The pause must have removed the Esc from the decoder. Were it still there, Enter and
        // Backspace would be ignored as Alt combinations, and the letter would come out as 0x1E00
        // instead of 0x1E61.
        EXPECT_EQ(Keys(DecodeInput(decoder, table, c.after)), std::vector<KeyCode>{c.key}) << c.name;
    }
}

TEST(KeyDecoder, EscFollowedInTheNextReadIsASequence)
{
    const KeyTable& table = TableFor("xterm-256color");
    KeyDecoder decoder;
    EXPECT_TRUE(DecodeInput(decoder, table, "\x1b").empty());
    // The counterpart of the test above: with no pause between the reads, the Esc still belongs to
    // what follows.
    EXPECT_EQ(Keys(DecodeInput(decoder, table, "[B")), std::vector<KeyCode>{KeyDown});
    EXPECT_EQ(Pending(decoder), PendingInput::None);
}

TEST(KeyDecoder, DropsASequenceLeftUnfinishedAfterThePause)
{
    const KeyTable& table = TableFor("xterm-256color");
    KeyDecoder decoder;
    EXPECT_TRUE(DecodeInput(decoder, table, "\x1b[1;").empty());
    EXPECT_EQ(Pending(decoder), PendingInput::Partial);
    EXPECT_TRUE(DecodeAfterPause(decoder, table).empty());
    // Had the unfinished sequence been kept, the q would be read as its final byte and lost.
    EXPECT_EQ(Keys(DecodeInput(decoder, table, "q")), std::vector<KeyCode>{0x1071});
}

TEST(KeyDecoder, WaitsForTheRestOfAUtf8Character)
{
    const KeyTable& table = TableFor("xterm-256color");
    KeyDecoder decoder;
    EXPECT_TRUE(DecodeInput(decoder, table, "\xD0").empty());
    EXPECT_EQ(Pending(decoder), PendingInput::Partial);
    // D0 90 is U+0410, the first Cyrillic capital, which the code page has at 0x80.
    EXPECT_EQ(Keys(DecodeInput(decoder, table, "\x90")), std::vector<KeyCode>{0x0080});
}

TEST(KeyDecoder, ReportsTheCursorPositionAndTheControlKeys)
{
    const KeyTable& table = TableFor("xterm-256color");
    KeyDecoder decoder;
    const std::vector<InputEvent> events = DecodeInput(decoder, table, "x\x1b[12;40R\x03\x1a");
    // The report keeps the row and column as sent, counted from 1. Bytes 03 and 1A become kinds of
    // their own, unlike Ctrl+A or Ctrl+S, which arrive as keys. The order of the input is kept
    // across kinds.
    const std::vector<InputEvent> expected = {
        {InputKind::Key, 0x2D78},
        {InputKind::CursorReport, 0, 12, 40},
        {InputKind::Cancel},
        {InputKind::Suspend},
    };
    EXPECT_EQ(events, expected);
}

TEST(KeyDecoder, WorksWithoutATerminalDescription)
{
    const KeyTable none;
    // With an empty table the decoder must fall back on sequences it knows by itself, here from
    // different terminal families: the application-mode arrow, End as 4~ and the Linux console's
    // form of F2.
    EXPECT_EQ(DecodeWhole(none, "\x1bOA\x1b[4~\x1b[[B\x7f"),
              (std::vector<KeyCode>{KeyUp, KeyEnd, F(2), KeyBackspace}));
}

} // namespace
