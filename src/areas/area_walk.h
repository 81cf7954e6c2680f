#pragma once
// Every record of the area list in the list's order, each with the file and
// the line where it stands, read as the lookup reads them: for a check of
// the whole list. The walk is the one place that knows the list's format;
// the check only sees the records.

#include <cstdint>
#include <functional>
#include <string>

#include "areas/area_record.h"
#include "areas/table_format.h"
#include "areas/table_outcome.h"

struct ListedArea {
    AreaRecord record;            // as the lookup fills it for the echo
    ShortText file;               // the file that holds the record (of a fidoconfig, the one included)
    std::int64_t line = 0;        // its "PATH" line; of a record without one, its first line
    std::int64_t areaLine = 0;    // its "AREA" line, 0 without one
    std::string unreadable;       // why a fidoconfig's FileArea line cannot be read; its tag at most is then read
};

using AreaVisit = std::function<void(const ListedArea&)>;
// A line of a fidoconfig that cannot be read, past which the walk goes on.
using PassedOverVisit = std::function<void(const TableOutcome& unreadable)>;

// Gives each record to visit: of the area table, lines of known keywords
// before the first "PATH" line make a record without a path, as the lookup
// fills the echo's record from them; of a fidoconfig, each FileArea line
// is one record, a passthrough area's with the PassFileAreaDir the lookup
// would give it. NotOpened when the list cannot be opened; LineUnreadable
// with the line at which a fidoconfig could not be read on.
TableOutcome WalkAreaList(const ShortText& listPath, TableFormat format, const AreaVisit& visit,
                          const PassedOverVisit& passedOver);
