#pragma once
// What a read of the area table came to. The run ends on a table it could
// not use; the reader only says so, with what the exit's lines need.

#include <cstdint>
#include <string>

enum class TableStatus : std::uint8_t {
    Read,          // the table was read through
    NotOpened,     // the table could not be opened
    AreaMissing,   // a record without its "AREA" line, for the picker
    LineUnreadable,   // a line of a fidoconfig file that cannot be read
};

struct TableOutcome {
    TableStatus status = TableStatus::Read;
    std::int64_t lineNumber = 0;   // of AreaMissing: the line at which the record ended
    std::string file{};            // of LineUnreadable: the file as it was named, and why
    std::string why{};
};
