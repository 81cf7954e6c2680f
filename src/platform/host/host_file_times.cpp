// Host modification times packed as DOS packs them.

#include "platform/host/host_file_times.h"

#include <algorithm>

#include "platform/dos_rules/file_times.h"

namespace {

std::uint32_t Pack(int year, int month, int day, int hour, int min, int sec)
{
    // The year takes the bits from 9 up, the month 5 to 8, the day 0 to 4: 15 March 2024 gives 44,
    // 3 and 15, packed as 0x586F.
    const auto date = static_cast<std::uint32_t>((year - FirstDosYear) << 9 | month << 5 | day);
    // Seconds are halved to fit five bits, so 59 is stored as 29 and reads back as 58.
    const auto time = static_cast<std::uint32_t>(hour << 11 | min << 5 | sec / 2);
    return date << 16 | time;
}

} // namespace

std::uint32_t PackFileTime(std::time_t when)
{
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr || local.tm_year + 1900 < FirstDosYear)
        return Pack(FirstDosYear, 1, 1, 0, 0, 0);
    if (local.tm_year + 1900 > LastDosYear)
        return Pack(LastDosYear, 12, 31, 23, 59, 58);
    // A leap second, 60, is held to 59 so that it stays within its minute.
    return Pack(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                std::min(local.tm_sec, 59));
}
