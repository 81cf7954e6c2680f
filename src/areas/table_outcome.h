#pragma once
// What a read of the area table came to. The run ends on a table it could
// not use; the reader only says so, with what the exit's lines need.

#include <cstdint>

enum class TableStatus : std::uint8_t {
    Read,          // the table was read through
    NotOpened,     // the table could not be opened
    AreaMissing,   // a record without its "AREA" line, for the picker
};

struct TableOutcome {
    TableStatus status = TableStatus::Read;
    std::int64_t lineNumber = 0;   // of AreaMissing: the line at which the record ended
};
