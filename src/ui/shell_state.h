#pragma once
// What every exit of the run puts back: the directory to return to (read
// at the start and again at each Down in the file field), and the cursor
// and the whole screen as they were before the form. Global for the whole
// run, below the parts whose exits need it.

#include "platform/text/short_text.h"
#include "ui/frames.h"
#include "ui/screen_restore.h"

struct ShellState {
    ShortText StartDir;
    CursorPos SavedCursor;
    SavedRegion ScreenSave;
};

inline ShellState Shell;
