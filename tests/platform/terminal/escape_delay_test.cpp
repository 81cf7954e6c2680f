#include <gtest/gtest.h>

#include "platform/terminal/escape_delay.h"

namespace {

constexpr std::int64_t Ms = 1'000'000;

TEST(EscapeDelay, EscdelayOrTheLinkSetsTheWait)
{
    struct Case {
        const char* escDelay;
        bool remote;
        std::int64_t wait;
    };
    const Case cases[] = {
        {"", false, 25 * Ms},         // a local terminal: today's wait
        {"", true, 100 * Ms},         // over ssh the bytes of a key can come apart
        {"400", false, 400 * Ms},
        {"400", true, 400 * Ms},
        {"0", true, 0},
        {"10", true, 10 * Ms},
        {"abc", false, 25 * Ms},      // not a number: as if not set
        {"-5", true, 100 * Ms},
        {"40ms", false, 25 * Ms},
        {"99999999999999999999", false, 25 * Ms},   // out of range
        {"86400000", false, 10'000 * Ms},           // a day: the longest wait
    };
    for (const Case& c : cases)
        EXPECT_EQ(EscapeDelay(c.escDelay, c.remote), c.wait) << '"' << c.escDelay << "\" remote " << c.remote;
}

} // namespace
