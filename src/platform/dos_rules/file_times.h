#pragma once
// File time stamps as DOS packs them: the date in the high word (years from
// 1980, month, day), the time in the low word (hours, minutes, seconds / 2).

#include <cstdint>

struct FileDateTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0;
};

constexpr int FirstDosYear = 1980;
constexpr int LastDosYear = 2107;

FileDateTime UnpackFileTime(std::uint32_t packed);
