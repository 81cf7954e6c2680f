#pragma once
// Host modification times as DOS packed date and time.

#include <cstdint>
#include <ctime>

// Local time; times before 1980 become 1-1-1980 0:00:00, times after 2107
// (the last year DOS can hold) the last second of 2107.
std::uint32_t PackFileTime(std::time_t when);
