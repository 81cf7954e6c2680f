#pragma once
// The second lines of the form's notices that refuse a file or an echo's
// directory: why the batch file could not name it as the user chose it.

#include "areas/table_format.h"
#include "platform/host/dos_names.h"
#include "platform/text/short_text.h"

ShortText NameFaultText(NameFault fault);

// The second line of the notice for an echo that the area list does not
// give, or gives without links: the own table by its name, a fidoconfig
// file (one of many, included) by its format.
ShortText NotAssignedText(TableFormat format);
