#pragma once
// Every record of the area list in the list's order, each with the file and
// the line where it stands, read as the lookup reads them: for a check of
// the whole list. The walk is the one place that knows the list's format;
// the check only sees the records.

#include <cstdint>
#include <functional>

#include "areas/area_record.h"
#include "areas/table_outcome.h"

struct ListedArea {
    AreaRecord record;            // upper-cased, the last line of a keyword counting
    ShortText file;               // the file that holds the record
    std::int64_t line = 0;        // its "PATH" line; of a record without one, its first line
    std::int64_t areaLine = 0;    // its "AREA" line, 0 without one
};

// Gives each record to visit. Lines of known keywords before the first
// "PATH" line make a record without a path, as the lookup fills the echo's
// record from them. NotOpened when the list cannot be opened.
TableOutcome WalkAreaList(const ShortText& tablePath, const std::function<void(const ListedArea&)>& visit);
