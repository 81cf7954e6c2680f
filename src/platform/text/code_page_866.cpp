/*
 * Converts between UTF-8 and single bytes of code page 866, and upper-cases such bytes. Both
 * readers of UTF-8 step through the text with NextCharacter, which moves their position, and look
 * each character up with CodePageByteOf; they differ only in how they treat a failure. Both
 * directions rest on CodePageUpperHalf, so they agree.
 */
#include "platform/text/code_page_866.h"

#include <array>
#include <unordered_map>

#include "platform/text/text_utils.h"

namespace {

constexpr char32_t NoCharacter = 0xFFFFFFFF;
constexpr char Substitute = '_';

// The reverse of CodePageUpperHalf, built at the first call and kept. Index 0 holds 0x0410, so
// that character maps to byte 0x80.
const std::unordered_map<char32_t, unsigned char>& CodePageOf()
{
    static const std::unordered_map<char32_t, unsigned char> table = [] {
        std::unordered_map<char32_t, unsigned char> built;
        for (std::size_t i = 0; i < CodePageUpperHalf.size(); ++i)
            built.emplace(CodePageUpperHalf[i], static_cast<unsigned char>(0x80 + i));
        return built;
    }();
    return table;
}

// Decodes the character at pos and moves pos past it; NoCharacter (and one
// byte further) for anything that is not well-formed UTF-8.
char32_t NextCharacter(std::string_view utf8, std::size_t& pos)
{
    // The caller must keep pos below the size, as this byte is read unchecked.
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
            // Only the lead byte is given up, so the next call reads the offending byte afresh: C3
            // 41 yields NoCharacter and then "A".
            pos = start;
            return NoCharacter;
        }
        value = (value << 6) | (static_cast<unsigned char>(utf8[pos++]) & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the end of Unicode: C1 81 gives 0x41,
    // below the 0x80 that two bytes must reach.
    constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < Smallest[more] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return NoCharacter;
    return value;
}

void AppendUtf8(std::string& out, char32_t c)
{
    out.append(EncodeUtf8(c).View());
}

} // namespace

int CodePageByteOf(char32_t character)
{
    if (character < 0x80)
        return static_cast<int>(character);
    const auto found = CodePageOf().find(character);
    return found == CodePageOf().end() ? -1 : found->second;
}

bool Utf8ToCodePage(std::string_view utf8, std::string& bytes)
{
    bytes.clear();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = NextCharacter(utf8, pos);
        const int byte = c == NoCharacter ? -1 : CodePageByteOf(c);
        // On failure bytes keeps what was converted up to here.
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
        const int byte = c == NoCharacter ? -1 : CodePageByteOf(c);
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
        AppendUtf8(utf8, CodePageCharacter(c));
    }
    return utf8;
}

unsigned char CodePageUpper(unsigned char c)
{
    if (c < 0x80)
        return static_cast<unsigned char>(UpperCase(static_cast<char>(c)));
    if (c >= 0xA0 && c <= 0xAF)   // а to п
        return static_cast<unsigned char>(c - 0x20);
    // Box drawing separates these letters from the first half, hence the other distance: 0xE0
    // becomes 0x90.
    if (c >= 0xE0 && c <= 0xEF)   // р to я
        return static_cast<unsigned char>(c - 0x50);
    // Here the cases alternate, lower case on the odd byte: 0xF1 becomes 0xF0.
    if (c >= 0xF0 && c <= 0xF7 && (c & 1) != 0)   // ё, є, ї, ў
        return static_cast<unsigned char>(c - 1);
    return c;
}
