#include "platform/terminal/terminal_caps.h"

#include <term.h>

#include "platform/screen_memory.h"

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

std::string Cap(const char* name)
{
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1))
        return {};
    return value;
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

std::string Address(const std::string& cup, int col, int row)
{
    const char* move = tiparm(cup.c_str(), row, col);
    return move != nullptr ? std::string(move) : std::string();
}

KeyTable ReadKeyStrings()
{
    KeyTable table;
    for (const NamedKey& k : NamedKeys) {
        const std::string bytes = Cap(k.capName);
        if (bytes.size() > 1 && bytes[0] == '\x1b')
            table.named.push_back({bytes, k.key});
    }
    table.backspaceIsCtrlH = Cap("kbs") == "\b";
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
    caps.lastCellScrolls = Flag("am") && !Flag("xenl");
}

void ReadRenderCaps(TerminalCaps& caps, bool utf8, std::string_view colorTerm)
{
    RenderCaps& r = caps.render;
    r.utf8 = utf8;
    r.hideCursor = Cap("civis");
    r.showCursor = Cap("cnorm");
    r.resetAttributes = Cap("sgr0");
    const bool rgb = Flag("RGB") || Flag("Tc") || tigetnum("RGB") > 0;
    caps.depth = ChooseColourDepth(tigetnum("colors"), rgb, colorTerm);
    FillColours(r, caps.depth);
    if (caps.cursorAddress.empty())
        return;
    r.moves.reserve(ScreenCells);
    for (int row = 0; row < ScreenRows; ++row) {
        for (int col = 0; col < ScreenCols; ++col)
            r.moves.push_back(Address(caps.cursorAddress, col, row));
    }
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
    if (setupterm(name.c_str(), fd, &status) != 0) {
        caps.problem = "The terminal type \"" + name + "\" is not in the terminal database.";
        return caps;
    }
    caps.keys = ReadKeyStrings();
    ReadScreenCaps(caps);
    ReadRenderCaps(caps, utf8, colorTerm);
    if (caps.cursorAddress.empty())
        caps.problem = "The terminal \"" + name + "\" cannot place its cursor.";
    del_curterm(cur_term);
    return caps;
}

std::string MoveCursor(const TerminalCaps& caps, int col, int row)
{
    return Address(caps.cursorAddress, col, row);
}
