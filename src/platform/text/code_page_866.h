#pragma once
// Names between the host, which spells them in UTF-8, and DOS, which spells
// them in bytes of code page 866 (ASCII below 0x80, Cyrillic and box
// drawing above).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The Unicode characters of the code page's bytes 128 to 255.
inline constexpr std::array<char32_t, 128> CodePageUpperHalf = {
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

// The Unicode character of a code page byte.
constexpr char32_t CodePageCharacter(unsigned char c)
{
    return c < 0x80 ? c : CodePageUpperHalf[c - 0x80];
}

// The code page byte of a Unicode character, or -1 where it has none.
int CodePageByteOf(char32_t character);

// The code page bytes of a UTF-8 name; false when a character has no place in
// the code page or the bytes are no valid UTF-8.
bool Utf8ToCodePage(std::string_view utf8, std::string& bytes);

// The same name with every character that has no place in the code page
// (and every stray byte) given as "_": the raw material of an alias.
std::string Utf8ToCodePageLossy(std::string_view utf8);

std::string CodePageToUtf8(std::string_view bytes);

// Upper case of one code page byte: the ASCII letters and the Cyrillic
// letters of the code page.
unsigned char CodePageUpper(unsigned char c);

// One character of the Basic Multilingual Plane in UTF-8: the code page's
// characters and the form's glyphs need no more than three bytes.
struct Utf8Glyph {
    char bytes[4] = {};
    std::uint8_t length = 0;

    constexpr std::string_view View() const { return {bytes, length}; }
};

constexpr Utf8Glyph EncodeUtf8(char32_t ch)
{
    Utf8Glyph g;
    if (ch < 0x80) {
        g.bytes[0] = static_cast<char>(ch);
        g.length = 1;
    } else if (ch < 0x800) {
        g.bytes[0] = static_cast<char>(0xC0 | (ch >> 6));
        g.bytes[1] = static_cast<char>(0x80 | (ch & 0x3F));
        g.length = 2;
    } else {
        g.bytes[0] = static_cast<char>(0xE0 | (ch >> 12));
        g.bytes[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        g.bytes[2] = static_cast<char>(0x80 | (ch & 0x3F));
        g.length = 3;
    }
    return g;
}
