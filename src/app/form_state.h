#pragma once
// The form's working values, global for the whole run; what the exits put
// back is the run's own (ui/shell_state.h).

#include "areas/area_record.h"
#include "platform/console/key_codes.h"
#include "platform/dos/directory_search.h"
#include "platform/text/short_text.h"
#include "ui/frames.h"
#include "ui/shell_state.h"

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
};

extern FormState Form;

enum class FormOutcome { FieldEscaped, Declined, Confirmed };
