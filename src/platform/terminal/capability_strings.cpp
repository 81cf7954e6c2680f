#include "platform/terminal/capability_strings.h"

#include <cctype>

#include <term.h>

namespace {

// The length of the terminfo delay "$<n>" (n a number with an optional
// decimal, followed by "*" and "/" in either order, or none) at the start of
// text; 0 when none starts there.
std::size_t DelayLength(std::string_view text)
{
    if (text.substr(0, 2) != "$<")
        return 0;
    std::size_t i = 2;
    const std::size_t digitsFrom = i;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'))
        ++i;
    if (i == digitsFrom)
        return 0;
    while (i < text.size() && (text[i] == '*' || text[i] == '/'))
        ++i;
    return i < text.size() && text[i] == '>' ? i + 1 : 0;
}

} // namespace

std::string CursorAddress(const std::string& cup, int col, int row)
{
    const char* move = tiparm(cup.c_str(), row, col);
    return move != nullptr ? WithoutDelays(move) : std::string();
}

// A terminal that needs the padding keeps pace by its own flow control; the
// delays are never sent as text.
std::string WithoutDelays(std::string_view capability)
{
    std::string out;
    out.reserve(capability.size());
    while (!capability.empty()) {
        const std::size_t delay = DelayLength(capability);
        if (delay > 0) {
            capability.remove_prefix(delay);
        } else {
            out += capability.front();
            capability.remove_prefix(1);
        }
    }
    return out;
}
