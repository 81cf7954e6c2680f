#pragma once
// The system's own settings, read once from KELMOPAD.CTL before the screen
// is touched and only read afterwards.

#include "platform/text/short_text.h"

struct ShellConfig {
    ShortText ProcessorDir;
    ShortText TableFile;
    ShortText BatchFile;
    bool FixFile = false;
    bool ComparePath = false;
    bool Sound = false;
    bool Diz = false;   // the description starts with the archive's FILE_ID.DIZ
    ShortText CopyTemplate;
    ShortText PutTemplate;
    ShortText FixTemplate;
};

extern ShellConfig Config;
