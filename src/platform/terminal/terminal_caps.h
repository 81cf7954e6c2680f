#pragma once
// What the terminal can do and what its keys send, from the terminfo
// database for the terminal's type.

#include <string>
#include <string_view>

#include "platform/terminal/capability_strings.h"
#include "platform/terminal/frame_renderer.h"
#include "platform/terminal/key_decoder.h"

struct TerminalCaps {
    std::string problem;          // why the form cannot be drawn here; empty when it can
    KeyTable keys;
    RenderCaps render;
    ColourDepth depth = ColourDepth::Basic16;
    std::string cursorAddress;    // terminfo's cup, for places off the page
    std::string enterAltScreen, leaveAltScreen;   // empty: the terminal has none
    std::string clearScreen, ringBell, cursorRequest;
    std::string enableLineDrawing;   // enacs: makes the line-drawing set ready, once
    bool lastCellScrolls = false; // automatic margins without the delayed wrap
};

// fd is the terminal (or -1), whose erase character counts along with
// terminfo's kbs; colorTerm is what COLORTERM says.
TerminalCaps LoadTerminalCaps(std::string_view termType, int fd, bool utf8, std::string_view colorTerm);

// Cursor addressing of any place, counted from 0.
std::string MoveCursor(const TerminalCaps& caps, int col, int row);
