/*
 * Takes a packed DOS stamp apart by shifts and masks, without checking ranges: a month or day of 0
 * comes out as 0.
 */
#include "platform/dos_rules/file_times.h"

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
    unpacked.Sec = static_cast<int>(time & 0x1F) * 2;
    return unpacked;
}
