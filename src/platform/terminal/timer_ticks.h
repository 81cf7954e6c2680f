#pragma once
// The BIOS timer tick from the host's monotonic clock: the timer chip's
// 1,193,182 Hz divided by 65,536, about 18.2 ticks a second.

#include <cstdint>

constexpr std::int64_t TimerChipHz = 1193182;
constexpr std::int64_t TimerDivisor = 65536;
constexpr std::int64_t NanosPerSecond = 1000000000;

// Ticks counted from the clock's zero at a moment of the monotonic clock.
std::uint64_t TicksAt(std::int64_t nanos);

// The first moment after nanos at which the count has gone up.
std::int64_t NextTickAt(std::int64_t nanos);

std::int64_t MonotonicNanos();
