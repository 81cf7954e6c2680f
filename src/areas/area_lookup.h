#pragma once
// Finds one echo's record in the area table, reading it from its first line.

#include "areas/area_record.h"
#include "areas/table_outcome.h"

// The record comes back filled for the echo that was asked for, or empty;
// NotOpened when the table cannot be opened, the record then as it was.
TableOutcome LookupArea(ShortText name, AreaRecord& record, const ShortText& tablePath);
