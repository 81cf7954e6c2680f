/*
 * Builds one TerminalCaps record from the terminfo entry for the terminal's type, the terminal's
 * erase character and the COLORTERM text. LoadTerminalCaps makes the entry current, and the
 * readers then query it by capability name through Cap and Flag, neither of which takes an entry
 * as argument: they work only between setupterm and del_curterm. The screen strings are read
 * before the render ones, which reuse the cursor address. What comes back is plain copied data, so
 * MoveCursor needs no terminfo entry.
 */
#include "platform/terminal/terminal_caps.h"

#include <cctype>

#include <term.h>
#include <termios.h>

#include "platform/console/screen_memory.h"

namespace {

// The ECMA-48 requests that terminfo leaves unnamed on many entries.
constexpr std::string_view StandardCursorRequest = "\x1b[6n";
constexpr std::string_view StandardBell = "\a";

struct NamedKey {
    const char* capName;
    KeyCode key;
};

constexpr NamedKey NamedKeys[] = {
    {"kcuu1", KeyUp},    {"kcud1", KeyDown},    {"kcub1", KeyLeft},   {"kcuf1", KeyRight},
    {"khome", KeyHome},  {"kend", KeyEnd},      {"kpp", KeyPgUp},     {"knp", KeyPgDn},
    {"kdch1", KeyDelete}, {"kich1", KeyInsert},
    {"kf1", KeyF1},      {"kf2", KeyF1 + 0x100}, {"kf3", KeyF1 + 0x200}, {"kf4", KeyF1 + 0x300},
    {"kf5", KeyF1 + 0x400}, {"kf6", KeyF1 + 0x500}, {"kf7", KeyF1 + 0x600}, {"kf8", KeyF1 + 0x700},
    {"kf9", KeyF1 + 0x800}, {"kf10", KeyF1 + 0x900}, {"kf11", KeyF11}, {"kf12", KeyF12},
};

} // namespace

namespace {

std::string Cap(const char* name)
{
    // tigetstr gives null for an absent capability and -1 for a name that is no string capability;
    // both become an empty string, which callers test for.
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1))
        return {};
    return WithoutDelays(value);
}

// tigetflag gives -1 for a name that is no boolean, so a plain test for nonzero would take that as
// set.
bool Flag(const char* name) { return tigetflag(name) > 0; }


// What the terminal's line discipline takes as erase: the key the user set
// for Backspace ("stty erase ^H"), whatever terminfo says of the type.
bool EraseIsCtrlH(int fd)
{
    termios modes{};
    return fd >= 0 && tcgetattr(fd, &modes) == 0 && modes.c_cc[VERASE] == '\b';
}

KeyTable ReadKeyStrings(int fd)
{
    KeyTable table;
    for (const NamedKey& k : NamedKeys) {
        const std::string bytes = Cap(k.capName);
        // Single bytes stay out of the table: a kdch1 of 7Fh, for one, is covered by
        // delSendsDelete below.
        if (bytes.size() > 1 && bytes[0] == '\x1b')
            table.named.push_back({bytes, k.key});
    }
    table.backspaceIsCtrlH = Cap("kbs") == "\b" || EraseIsCtrlH(fd);
    table.delSendsDelete = table.backspaceIsCtrlH && Cap("kdch1") == "\x7f";
    return table;
}

void ReadScreenCaps(TerminalCaps& caps)
{
    caps.cursorAddress = Cap("cup");
    caps.enterAltScreen = Cap("smcup");
    caps.leaveAltScreen = Cap("rmcup");
    caps.clearScreen = Cap("clear");
    caps.ringBell = Cap("bel");
    if (caps.ringBell.empty())
        caps.ringBell = StandardBell;
    caps.cursorRequest = Cap("u7");
    if (caps.cursorRequest.empty())
        caps.cursorRequest = StandardCursorRequest;
    // With xenl the wrap waits for the next character, so filling the last cell does not scroll.
    caps.lastCellScrolls = Flag("am") && !Flag("xenl");
}

// The cursor n columns to the right, for n < 80: cuf1 for one column where
// the terminal has it, else cuf with the count.
std::vector<std::string> RightMoves()
{
    const std::string one = Cap("cuf1");
    const std::string many = Cap("cuf");
    std::vector<std::string> rights(ScreenCols);
    for (int n = 1; n < ScreenCols; ++n) {
        // tiparm returns a buffer that its next call may overwrite, hence the copy into a string.
        // With a cuf of Esc [ %p1%d C, n = 5 gives Esc [ 5 C. Entry 0 stays empty, as does any
        // move the terminal lacks.
        const char* move = many.empty() ? nullptr : tiparm(many.c_str(), n);
        rights[n] = n == 1 && !one.empty() ? one : move != nullptr ? std::string(move) : std::string();
    }
    return rights;
}

// acsc pairs each VT100 letter with the byte that the terminal draws it by,
// as curses reads it for its ACS_ characters.
void ReadLineDrawing(RenderCaps& r)
{
    r.enterLineDrawing = Cap("smacs");
    r.leaveLineDrawing = Cap("rmacs");
    if (r.enterLineDrawing.empty() || r.leaveLineDrawing.empty())
        return;
    const std::string pairs = Cap("acsc");
    // An odd byte at the end has no partner and is ignored; the pair "qD" stores 'D' at index 'q'.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const auto letter = static_cast<unsigned char>(pairs[i]);
        if (letter < r.lineDrawing.size() && pairs[i + 1] != '\0')
            r.lineDrawing[letter] = pairs[i + 1];
    }
}

void ReadRenderCaps(TerminalCaps& caps, bool utf8, std::string_view colorTerm)
{
    RenderCaps& r = caps.render;
    r.utf8 = utf8;
    r.hideCursor = Cap("civis");
    r.showCursor = Cap("cnorm");
    r.resetAttributes = Cap("sgr0");
    // RGB is an extended capability that entries declare as a boolean or as a number, so both
    // forms are asked for.
    const bool rgb = Flag("RGB") || Flag("Tc") || tigetnum("RGB") > 0;
    caps.depth = ChooseColourDepth(tigetnum("colors"), rgb, colorTerm);
    FillColours(r, caps.depth);
    r.rights = RightMoves();
    if (!utf8) {
        ReadLineDrawing(r);
        caps.enableLineDrawing = Cap("enacs");
    }
    r.cursorAddress = caps.cursorAddress;
}

} // namespace

TerminalCaps LoadTerminalCaps(std::string_view termType, int fd, bool utf8, std::string_view colorTerm)
{
    TerminalCaps caps;
    const std::string name(termType);
    if (name.empty()) {
        caps.problem = "The terminal type is not known (TERM is not set).";
        return caps;
    }
    int status = 0;
    // Given a status pointer, setupterm returns an error instead of printing a message and ending
    // the process.
    if (setupterm(name.c_str(), fd, &status) != 0) {
        caps.problem = "The terminal type \"" + name + "\" is not in the terminal database.";
        return caps;
    }
    caps.keys = ReadKeyStrings(fd);
    ReadScreenCaps(caps);
    ReadRenderCaps(caps, utf8, colorTerm);
    if (caps.cursorAddress.empty())
        caps.problem = "The terminal \"" + name + "\" cannot place its cursor.";
    // Frees the entry only after every reader has run.
    del_curterm(cur_term);
    return caps;
}

std::string MoveCursor(const TerminalCaps& caps, int col, int row)
{
    return CursorAddress(caps.cursorAddress, col, row);
}
