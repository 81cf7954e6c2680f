#pragma once
// The run's and the form's working values, global for the whole run.

#include "areas/area_record.h"
#include "platform/dos.h"
#include "platform/key_codes.h"
#include "platform/short_text.h"
#include "ui/frames.h"
#include "ui/screen_restore.h"

struct FormState {
    ShortText EchoName;
    AreaRecord CurrentArea;
    ShortText EchoPath;
    ShortText EchoDir;
    ShortText FilePath;
    DirEntry FileInfo;
    ShortText Description;
    KeyCode LastKey = 0;
    SavedRegion NoticeSave;
    bool YesSelected = false;

    ShortText StartDir;
    CursorPos SavedCursor;
    SavedRegion ScreenSave;
};

extern FormState Form;

enum class FormOutcome { FieldEscaped, Declined, Confirmed };
