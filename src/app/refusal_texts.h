#pragma once
// The second lines of the form's notices that refuse a file or an echo's
// directory: why the batch file could not name it as the user chose it.

#include "platform/host/dos_names.h"
#include "platform/text/short_text.h"

ShortText NameFaultText(NameFault fault);
