/*
 * Checks the conversion of nanoseconds to timer ticks and back at the edges of a tick, where
 * rounding shows, and over spans of up to ten years.
 */
#include <gtest/gtest.h>

#include "platform/terminal/timer_ticks.h"

namespace {

constexpr std::int64_t Second = NanosPerSecond;

TEST(TimerTicks, CountsAbout18Point2TicksASecond)
{
    struct Case {
        const char* name;
        std::int64_t nanos;
        std::uint64_t ticks;
    };
    // One tick lasts a little over 54,925,401 ns and part ticks are dropped: an hour holds about
    // 65543.3 of them and counts 65543.
    const Case cases[] = {
        {"the clock's zero", 0, 0},
        {"just before the first tick", 54925401, 0},
        {"the first tick", 54925402, 1},
        {"one second", Second, 18},
        {"one hour", 3600 * Second, 65543},
        {"one day", 86400 * Second, 1573042},
        {"ten years", 3650LL * 86400 * Second, 5741605766},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TicksAt(c.nanos), c.ticks) << c.name;
}

TEST(TimerTicks, TheNextTickIsTheFirstMomentOfTheNextCount)
{
    const std::int64_t moments[] = {0, 1, 54925401, 54925402, Second, 3600 * Second + 17, 3650LL * 86400 * Second};
    for (std::int64_t t : moments) {
        const std::int64_t next = NextTickAt(t);
        EXPECT_GT(next, t) << t;
        EXPECT_EQ(TicksAt(next), TicksAt(t) + 1) << t;
        EXPECT_EQ(TicksAt(next - 1), TicksAt(t)) << t;
    }
}

TEST(TimerTicks, TheTickByteWrapsAfter256Ticks)
{
    // The rounded-up first tick times 255 falls less than 255 ns after tick 255 begins, so the
    // next tick is number 256.
    const std::int64_t tick256 = NextTickAt(NextTickAt(0) * 255);
    EXPECT_EQ(TicksAt(tick256) & 0xFF, 0u);
    EXPECT_EQ(TicksAt(tick256 - 1) & 0xFF, 255u);
}

} // namespace
