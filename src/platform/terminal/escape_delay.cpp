#include "platform/terminal/escape_delay.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::int64_t NanosPerMilli = 1'000'000;
constexpr std::int64_t LocalDelay = 25 * NanosPerMilli;
constexpr std::int64_t RemoteDelay = 100 * NanosPerMilli;
// Milliseconds; a longer wait would leave Esc looking dead, and the bound
// keeps any ESCDELAY within the range of the nanosecond count.
constexpr std::int64_t LongestDelay = 10'000;

} // namespace

std::int64_t EscapeDelay(std::string_view escDelay, bool remote)
{
    std::int64_t millis = -1;
    const char* end = escDelay.data() + escDelay.size();
    const auto [stop, error] = std::from_chars(escDelay.data(), end, millis);
    if (error == std::errc() && stop == end && millis >= 0)
        return std::min(millis, LongestDelay) * NanosPerMilli;
    return remote ? RemoteDelay : LocalDelay;
}
