#pragma once
// Finds one echo's record in the area table, reading it from its first line.

#include "areas/area_record.h"
#include "areas/table_format.h"
#include "areas/table_outcome.h"

// The record comes back filled for the echo that was asked for, or empty;
// NotOpened when the table cannot be opened, the record then as it was; of
// a fidoconfig file, LineUnreadable for a line that cannot be read.
TableOutcome LookupArea(ShortText name, AreaRecord& record, const ShortText& tablePath,
                        TableFormat format = TableFormat::Kelmo);
