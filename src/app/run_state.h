#pragma once
// One run of the program: the control file's settings, the form's working
// values, what every exit puts back, and the form of batch file the run
// writes. main owns it and hands each part what that part needs.

#include "app/batch_form.h"
#include "app/form_state.h"
#include "config/shell_config.h"
#include "platform/text/short_text.h"
#include "ui/frames.h"
#include "ui/screen_restore.h"

// What every exit of the run puts back: the directory to return to (read
// at the start and again at each Down in the file field), and the cursor
// and the whole screen as they were before the form.
struct RunRestore {
    ShortText StartDir;
    CursorPos SavedCursor;
    SavedRegion ScreenSave;
};

struct RunState {
    ShellConfig config;
    FormState form;
    RunRestore restore;
    const BatchForm* batchForm = &DosBatchForm();   // picked once from BAT_SHELL
};
