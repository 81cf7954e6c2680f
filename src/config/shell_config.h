#pragma once
// The system's own settings, read once from KELMOPAD.CTL before the screen
// is touched and only read afterwards.

#include <cstdint>

#include "areas/table_format.h"
#include "platform/text/short_text.h"

// What runs the batch file: a DOS environment on the same host directories,
// or the host's own POSIX shell.
enum class BatchShell : std::uint8_t { Dos, Sh };

struct ShellConfig {
    ShortText ProcessorDir;
    ShortText TableFile;
    ShortText TableFileGiven;   // the TBL_FILE value as written, before it is completed
    TableFormat TblFormat = TableFormat::Kelmo;
    ShortText BatchFile;
    bool FixFile = false;
    bool ComparePath = false;
    bool Sound = false;
    bool Diz = false;   // the description starts with the archive's FILE_ID.DIZ
    BatchShell BatShell = BatchShell::Dos;
    ShortText CopyTemplate;
    ShortText PutTemplate;
    ShortText FixTemplate;
    // The lines of KELMOPAD.CTL that set the templates, for the errors that name them.
    std::int64_t CopyLine = 0;
    std::int64_t PutLine = 0;
    std::int64_t FixLine = 0;
};
