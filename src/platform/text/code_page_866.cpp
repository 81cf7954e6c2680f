#include "platform/text/code_page_866.h"

#include <array>
#include <unordered_map>

namespace {

constexpr std::array<char32_t, 128> UpperHalf = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

constexpr char32_t NoCharacter = 0xFFFFFFFF;
constexpr char Substitute = '_';

const std::unordered_map<char32_t, unsigned char>& CodePageOf()
{
    static const std::unordered_map<char32_t, unsigned char> table = [] {
        std::unordered_map<char32_t, unsigned char> built;
        for (std::size_t i = 0; i < UpperHalf.size(); ++i)
            built.emplace(UpperHalf[i], static_cast<unsigned char>(0x80 + i));
        return built;
    }();
    return table;
}

// Decodes the character at pos and moves pos past it; NoCharacter (and one
// byte further) for anything that is not well-formed UTF-8.
char32_t NextCharacter(std::string_view utf8, std::size_t& pos)
{
    const unsigned char lead = static_cast<unsigned char>(utf8[pos++]);
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        value = lead & 0x07;
    } else {
        return NoCharacter;
    }
    const std::size_t start = pos;
    for (int i = 0; i < more; ++i) {
        if (pos >= utf8.size() || (static_cast<unsigned char>(utf8[pos]) & 0xC0) != 0x80) {
            pos = start;
            return NoCharacter;
        }
        value = (value << 6) | (static_cast<unsigned char>(utf8[pos++]) & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < Smallest[more] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return NoCharacter;
    return value;
}

// The code page byte of a character, or -1.
int ByteOf(char32_t character)
{
    if (character < 0x80)
        return static_cast<int>(character);
    const auto found = CodePageOf().find(character);
    return found == CodePageOf().end() ? -1 : found->second;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

bool Utf8ToCodePage(std::string_view utf8, std::string& bytes)
{
    bytes.clear();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = NextCharacter(utf8, pos);
        const int byte = c == NoCharacter ? -1 : ByteOf(c);
        if (byte < 0)
            return false;
        bytes.push_back(static_cast<char>(byte));
    }
    return true;
}

std::string Utf8ToCodePageLossy(std::string_view utf8)
{
    std::string bytes;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = NextCharacter(utf8, pos);
        const int byte = c == NoCharacter ? -1 : ByteOf(c);
        bytes.push_back(byte < 0 ? Substitute : static_cast<char>(byte));
    }
    return bytes;
}

std::string CodePageToUtf8(std::string_view bytes)
{
    std::string utf8;
    utf8.reserve(bytes.size());
    for (char b : bytes) {
        const unsigned char c = static_cast<unsigned char>(b);
        AppendUtf8(utf8, c < 0x80 ? c : UpperHalf[c - 0x80]);
    }
    return utf8;
}

unsigned char CodePageUpper(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - ('a' - 'A'));
    if (c >= 0xA0 && c <= 0xAF)   // а to п
        return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xEF)   // р to я
        return static_cast<unsigned char>(c - 0x50);
    if (c >= 0xF0 && c <= 0xF7 && (c & 1) != 0)   // ё, є, ї, ў
        return static_cast<unsigned char>(c - 1);
    return c;
}
