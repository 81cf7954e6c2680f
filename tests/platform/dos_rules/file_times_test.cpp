/*
 * Checks the unpacking of a DOS file time on one value: years count from 1980, so 16 gives 1996,
 * and a stored 15 means 30 seconds.
 */
#include "platform/dos_rules/file_times.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(FileTimes, UnpackTakesTheFieldsApart)
{
    // 12 November 1996, 13:45:30
    const std::uint32_t packed = (16u << 9 | 11u << 5 | 12u) << 16 | (13u << 11 | 45u << 5 | 15u);
    const FileDateTime t = UnpackFileTime(packed);
    EXPECT_EQ(t.Year, 1996);
    EXPECT_EQ(t.Month, 11);
    EXPECT_EQ(t.Day, 12);
    EXPECT_EQ(t.Hour, 13);
    EXPECT_EQ(t.Min, 45);
    EXPECT_EQ(t.Sec, 30);
}

} // namespace
