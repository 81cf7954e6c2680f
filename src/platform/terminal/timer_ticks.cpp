/*
 * Turns monotonic nanoseconds into a tick count and back with integer arithmetic in 128 bits,
 * since the products outgrow 64 bits within hours.
 */
#include "platform/terminal/timer_ticks.h"

#include <ctime>

namespace {

using Wide = unsigned __int128;

constexpr Wide NanosPerTickScaled = static_cast<Wide>(TimerDivisor) * NanosPerSecond;

} // namespace

std::uint64_t TicksAt(std::int64_t nanos)
{
    if (nanos < 0)
        return 0;
    return static_cast<std::uint64_t>(static_cast<Wide>(nanos) * TimerChipHz / NanosPerTickScaled);
}

std::int64_t NextTickAt(std::int64_t nanos)
{
    const Wide next = static_cast<Wide>(TicksAt(nanos)) + 1;
    // Rounds up so that TicksAt already counts the new tick there: from 0 the result is
    // 54,925,402.
    return static_cast<std::int64_t>((next * NanosPerTickScaled + TimerChipHz - 1) / TimerChipHz);
}

std::int64_t MonotonicNanos()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * NanosPerSecond + now.tv_nsec;
}
