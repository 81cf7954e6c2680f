// File times as DOS packs them: the date in the high word (years from 1980,
// month, day), the time in the low word (hours, minutes, seconds / 2).

#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/host/host_file_times.h"

namespace {

constexpr int FirstDosYear = 1980;
// The year has seven bits, so 1980 + 127 is the last one.
constexpr int LastDosYear = 2107;

// Nothing masks the fields, so callers must pass values in range; 2024-03-15 13:45:31 packs to
// 0x586F6DAF.
std::uint32_t Pack(int year, int month, int day, int hour, int min, int sec)
{
    const auto date = static_cast<std::uint32_t>((year - FirstDosYear) << 9 | month << 5 | day);
    const auto time = static_cast<std::uint32_t>(hour << 11 | min << 5 | sec / 2);
    return date << 16 | time;
}

} // namespace

std::uint32_t PackFileTime(std::time_t when)
{
    std::tm local{};
    // An earlier year would make the offset negative and spoil the date word.
    if (localtime_r(&when, &local) == nullptr || local.tm_year + 1900 < FirstDosYear)
        return Pack(FirstDosYear, 1, 1, 0, 0, 0);
    if (local.tm_year + 1900 > LastDosYear)
        return Pack(LastDosYear, 12, 31, 23, 59, 58);
    // A leap second of 60 would be stored as 30 and unpack to 60.
    return Pack(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                std::min(local.tm_sec, 59));
}

// Nothing is checked: 0 unpacks to month 0, day 0 of 1980.
FileDateTime UnpackFileTime(std::uint32_t packed)
{
    const std::uint32_t date = packed >> 16;
    const std::uint32_t time = packed & 0xFFFF;
    FileDateTime unpacked;
    unpacked.Year = FirstDosYear + static_cast<int>(date >> 9);
    unpacked.Month = static_cast<int>(date >> 5 & 0x0F);
    unpacked.Day = static_cast<int>(date & 0x1F);
    unpacked.Hour = static_cast<int>(time >> 11);
    unpacked.Min = static_cast<int>(time >> 5 & 0x3F);
    // Odd seconds come back one lower: 31 returns as 30.
    unpacked.Sec = static_cast<int>(time & 0x1F) * 2;
    return unpacked;
}
