#pragma once
// The current drive and directory: each drive keeps its own current
// directory, as on DOS. Drive numbers: 0 = current, 1 = A:, 2 = B:, ...

#include "platform/dos/errors.h"
#include "platform/text/short_text.h"

// Drive letter (upper case), colon, backslash, directory; never fails.
ShortText GetCurrentDir();

// A leading letter and colon select that drive (error 15 if invalid); alone
// they change only the drive; an empty path does nothing.
void ChangeDir(ShortText path, IoMode mode = IoMode::Checked, Site loc = Site::current());
