/*
 * Checks what LoadTerminalCaps makes of a terminal name, a descriptor and a colour hint, using the
 * host's terminal database. Each test loads the capabilities anew and compares strings, colour
 * depth, key flags or the problem text, which is empty for a terminal that can be used. The
 * descriptor is -1, for no terminal, except in the backspace test, where a pseudo-terminal
 * supplies a real erase character.
 */
#include <gtest/gtest.h>

#include "platform/terminal/terminal_caps.h"

#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

TEST(TerminalCaps, ReadsAddressingAndScreensFromTerminfo)
{
    const TerminalCaps xterm = LoadTerminalCaps("xterm-256color", -1, true, "");
    ASSERT_EQ(xterm.problem, "");
    // Cells count from 0 along rows of 80, while the terminal counts rows and columns from 1: cell
    // 1999 is row 24, column 79, sent as 25;80.
    EXPECT_EQ(CellMove(xterm.render, 0), "\x1b[1;1H");
    EXPECT_EQ(CellMove(xterm.render, ScreenCells - 1), "\x1b[25;80H");
    // MoveCursor takes the column first, but the sequence carries the row first: column 0, row 40
    // becomes 41;1.
    EXPECT_EQ(MoveCursor(xterm, 0, 40), "\x1b[41;1H");
    EXPECT_NE(xterm.enterAltScreen.find("\x1b[?1049h"), std::string::npos);
    EXPECT_EQ(xterm.cursorRequest, "\x1b[6n");
    EXPECT_EQ(xterm.depth, ColourDepth::Palette256);
    EXPECT_FALSE(xterm.lastCellScrolls);
}

TEST(TerminalCaps, ChoosesColoursByTerminalAndColorterm)
{
    struct Case {
        const char* term;
        const char* colorTerm;
        ColourDepth depth;
    };
    const Case cases[] = {
        {"xterm-256color", "truecolor", ColourDepth::Direct},
        {"tmux-256color", "", ColourDepth::Palette256},
        {"xterm", "", ColourDepth::Basic16},
        {"linux", "", ColourDepth::Basic16},
        {"screen", "", ColourDepth::Basic16},
        {"vt100", "", ColourDepth::Basic16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadTerminalCaps(c.term, -1, true, c.colorTerm).depth, c.depth) << c.term;
}

TEST(TerminalCaps, TheLinuxConsoleHasNoAlternateScreen)
{
    const TerminalCaps linux = LoadTerminalCaps("linux", -1, true, "");
    EXPECT_EQ(linux.problem, "");
    EXPECT_EQ(linux.enterAltScreen, "");
}

TEST(TerminalCaps, RefusesTerminalsThatCannotDrawTheForm)
{
    struct Case {
        const char* term;
        const char* why;
    };
    const Case cases[] = {
        {"", "TERM is not set"},
        {"no-such-terminal", "not in the terminal database"},
        {"dumb", "cannot place its cursor"},
    };
    // The reason is sought as a part of the problem text, so a terminal accepted by mistake, with
    // an empty problem, fails here too.
    for (const Case& c : cases)
        EXPECT_NE(LoadTerminalCaps(c.term, -1, true, "").problem.find(c.why), std::string::npos) << c.term;
}

TEST(TerminalCaps, DelaysAreNeverSent)
{
    struct Case {
        const char* capability;
        const char* sent;
    };
    // A delay is $<, a number, optional * and / marks, then >. The second case drops three of them
    // and keeps the text between, \x1b[m and x.
    const Case cases[] = {
        {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
        {"$<2*>\x1b[m$<3/>x$<1.5*/>", "\x1b[mx"},
        {"$5 $<> $<x> $<5", "$5 $<> $<x> $<5"},   // no delays: kept as they stand
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithoutDelays(c.capability), c.sent) << c.capability;

    const TerminalCaps vt100 = LoadTerminalCaps("vt100", -1, false, "");
    ASSERT_EQ(vt100.problem, "");
    std::vector<std::string> used = {vt100.clearScreen, vt100.ringBell, vt100.render.resetAttributes,
                                     vt100.render.showCursor, vt100.render.hideCursor, MoveCursor(vt100, 79, 40)};
    // The vt100 entry has a delay in its cursor address, so each of the 2000 moves is looked at,
    // not just one.
    for (int cell = 0; cell < ScreenCells; ++cell)
        used.emplace_back(CellMove(vt100.render, cell));
    for (const std::string& s : used)
        EXPECT_EQ(s.find("$<"), std::string::npos) << s;
    EXPECT_EQ(CellMove(vt100.render, ScreenCells - 1), "\x1b[25;80H");
    EXPECT_EQ(vt100.clearScreen, "\x1b[H\x1b[J");
}

// A pseudo-terminal whose erase character is set as "stty erase" sets it.
struct PseudoTerminal {
    int master = -1, slave = -1;

    explicit PseudoTerminal(cc_t erase)
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return;
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        // The modes are read first and written back, so that only the erase character is changed.
        termios modes{};
        tcgetattr(slave, &modes);
        modes.c_cc[VERASE] = erase;
        tcsetattr(slave, TCSANOW, &modes);
    }
    ~PseudoTerminal()
    {
        close(slave);
        close(master);
    }
};

TEST(TerminalCaps, BackspaceAsCtrlHIsTheBackspaceKey)
{
    struct Case {
        const char* term;
        cc_t erase;   // 0: no terminal at hand
        bool ctrlHIsBackspace;
    };
    const Case cases[] = {
        {"vt220", 0, true},              // kbs is ^H
        {"xterm-256color", 0, false},    // kbs is ^?
        {"xterm-256color", 0x7F, false},
        {"xterm-256color", '\b', true},  // stty erase ^H
        {"linux", '\b', true},
        {"linux", 0x7F, false},
    };
    for (const Case& c : cases) {
        PseudoTerminal tty(c.erase);
        ASSERT_GE(tty.slave, 0);
        const TerminalCaps caps = LoadTerminalCaps(c.term, c.erase == 0 ? -1 : tty.slave, true, "");
        // A terminal's erase character outweighs the database: xterm-256color names ^? as kbs, yet
        // an erase of ^H turns the flag on. Without a terminal, kbs decides alone.
        EXPECT_EQ(caps.keys.backspaceIsCtrlH, c.ctrlHIsBackspace) << c.term << " erase " << int(c.erase);
        EXPECT_FALSE(caps.keys.delSendsDelete) << c.term;
    }
}

} // namespace
