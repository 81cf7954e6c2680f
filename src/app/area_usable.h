#pragma once
// The form's test of an echo whose values go into the batch lines: its name
// as one word, its directory one that exists, checked as the run's form of
// batch file names it. The form and the check of the setup ask the same test.

#include "app/batch_form.h"
#include "areas/area_record.h"
#include "platform/host/file_check.h"
#include "platform/text/short_text.h"

// The area's directory without the pattern or separator after it; a last
// "." or ".." stays, to be resolved.
ShortText CleanedAreaPath(ShortText path);

// The second line of the form's notice that refuses the echo, empty when
// the echo is usable; its directory then comes back as the form checked it.
ShortText AreaRefusal(const ShortText& echoName, const AreaRecord& area, const BatchForm& form, CheckedPath& echoDir);
