/*
 * Finds a character's key by its place in strings that hold the keyboard rows, relying on
 * neighbouring keys having consecutive scan codes.
 */
#include "platform/console/us_keyboard.h"

#include <string_view>

namespace {

struct KeyRow {
    std::uint8_t scan;
    std::string_view plain;
    std::string_view shifted;
};

// Each row gives the characters of consecutive keys from its first scan code.
constexpr KeyRow Rows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

constexpr std::uint8_t SpaceScan = 0x39;

constexpr KeyCode Code(std::uint8_t scan, unsigned char c)
{
    return static_cast<KeyCode>(scan << 8 | c);
}

} // namespace

KeyCode KeyForChar(unsigned char c)
{
    if (c == ' ')
        return Code(SpaceScan, c);
    for (const KeyRow& row : Rows) {
        for (std::string_view keys : {row.plain, row.shifted}) {
            const std::size_t at = keys.find(static_cast<char>(c));
            // The place counts on from the row's first scan code: 'e' is at place 2, so 0x10 + 2
            // gives 0x12 and the code 0x1265; 'E' gives 0x1245.
            if (at != std::string_view::npos)
                return Code(static_cast<std::uint8_t>(row.scan + at), c);
        }
    }
    return Code(0, c);
}
