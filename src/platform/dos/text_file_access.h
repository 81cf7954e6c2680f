#pragma once
// The host side of an open text file, as the text services reach it. Only
// the platform's own files include this.

#include <memory>

#include "platform/dos/errors.h"
#include "platform/host/host_text_file.h"

// The host side of a text file for the use wanted; stops the program when
// the file is not open, or not open for that use. Inline, as readers ask it
// at every line.
inline HostTextFile& OpenFor(const std::shared_ptr<HostTextFile>& file, TextUse wanted, const Site& loc)
{
    if (!file || (file->fd < 0 && file->use != TextUse::StandardOutput))
        StopOnIoError(ErrFileNotOpen, loc);
    HostTextFile& host = *file;
    const bool writes = host.use != TextUse::Reading;
    if (wanted == TextUse::Reading && writes)
        StopOnIoError(ErrNotOpenForInput, loc);
    if (wanted != TextUse::Reading && !writes)
        StopOnIoError(ErrNotOpenForOutput, loc);
    return host;
}
