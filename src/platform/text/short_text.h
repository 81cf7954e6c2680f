#pragma once
// The one text type of the system: up to 255 bytes of the PC code page,
// stored as a length byte followed by the characters, the same layout as a
// row slot of a pick list. Every operation that would make a text longer
// than 255 characters cuts it at 255, so no caller has to check.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

struct ShortText {
    static constexpr int MaxLength = 255;

    std::uint8_t length = 0;
    std::array<char, MaxLength> chars{};

    ShortText() = default;
    ShortText(const char* text);
    ShortText(std::string_view text);
    ShortText(char c);

    // Replaces the text with the first 255 characters of text, writing only
    // those: for readers that fill many texts.
    void Assign(std::string_view text)
    {
        length = static_cast<std::uint8_t>(text.size() < MaxLength ? text.size() : MaxLength);
        if (length != 0)   // an empty view may hold no pointer at all
            std::memcpy(chars.data(), text.data(), length);
    }

    int Length() const { return length; }
    bool Empty() const { return length == 0; }
    std::string_view View() const { return {chars.data(), length}; }
    std::string Str() const { return std::string(View()); }

    // Characters are numbered from 1, as the system's algorithms count them.
    char At(int index) const { return chars[index - 1]; }
    char First() const { return chars[0]; }
    char Last() const { return chars[length - 1]; }

    ShortText& operator+=(const ShortText& tail);
};

static_assert(sizeof(ShortText) == 256, "a short text is a length byte and 255 characters");

ShortText operator+(ShortText head, const ShortText& tail);
bool operator==(const ShortText& a, const ShortText& b);

// Position of the first occurrence of needle in text, counted from 1; 0 when absent.
int Pos(const ShortText& needle, const ShortText& text);
int Pos(char needle, const ShortText& text);

// The count characters from position index on (fewer at the end of the text).
ShortText Copy(const ShortText& text, int index, int count);

// The first count characters.
ShortText Left(const ShortText& text, int count);

// Removes count characters from position index on; nothing outside the text.
void Delete(ShortText& text, int index, int count);

// Puts part in front of position index; the result is cut at 255.
void Insert(const ShortText& part, ShortText& text, int index);

// Removes the last character; nothing for an empty text.
void DropLast(ShortText& text);

// Removes the first occurrence of c and everything after it.
ShortText CutAt(const ShortText& text, char c);

// The decimal form of a number, without leading zeros or blanks.
ShortText DecimalText(long long value);
