/*
 * Changes case, trims, pads and groups digits, and tests texts for characters that would break a
 * batch line. The functions that return a ShortText work on their own copy, while StoreUpperCase
 * writes into the caller's. Both paddings share BlanksFor, and the batch tests build on
 * IsControlChar.
 */
#include "platform/text/text_utils.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char Blank = ' ';

// Compares bytes as unsigned, so code page letters from 0x80 up stay outside the range. For upper
// case the shift is -32: 97 becomes 65.
void ShiftLetters(ShortText& text, unsigned char from, unsigned char to, int shift)
{
    for (int i = 0; i < text.Length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text.chars[i]);
        if (c >= from && c <= to)
            text.chars[i] = static_cast<char>(c + shift);
    }
}

// The blanks a text needs to reach width, within the 255 characters.
int BlanksFor(const ShortText& text, std::int16_t width)
{
    // A text already wide enough gives 0, so padding never shortens: "AB" needs 3 blanks at width
    // 5 and 253 at width 300.
    return std::max(0, std::min<int>(width, ShortText::MaxLength) - text.Length());
}

} // namespace

ShortText UpperCase(ShortText text)
{
    ShiftLetters(text, 'a', 'z', 'A' - 'a');
    return text;
}

bool SameCaseBlind(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperCase(a[i]) != UpperCase(b[i]))
            return false;
    return true;
}

void StoreUpperCase(ShortText& to, std::string_view text)
{
    const std::size_t length = std::min<std::size_t>(text.size(), ShortText::MaxLength);
    char* chars = to.chars.data();
    for (std::size_t i = 0; i < length; ++i)
        chars[i] = UpperCase(text[i]);
    to.length = static_cast<std::uint8_t>(length);
}

ShortText LowerCase(ShortText text)
{
    ShiftLetters(text, 'A', 'Z', 'a' - 'A');
    return text;
}

ShortText Trim(ShortText text)
{
    // The end goes first: a text of blanks alone is emptied here, and the deletions at the front
    // have less to move.
    while (!text.Empty() && text.Last() == Blank)
        DropLast(text);
    while (!text.Empty() && text.First() == Blank)
        Delete(text, 1, 1);
    return text;
}

ShortText PadRight(ShortText text, std::int16_t width)
{
    const int blanks = BlanksFor(text, width);
    std::memset(text.chars.data() + text.Length(), Blank, blanks);
    text.length = static_cast<std::uint8_t>(text.Length() + blanks);
    return text;
}

ShortText PadLeft(ShortText text, std::int16_t width)
{
    const int blanks = BlanksFor(text, width);
    // The two ranges may overlap, hence memmove; the text must move before the blanks overwrite
    // its start.
    std::memmove(text.chars.data() + blanks, text.chars.data(), text.Length());
    std::memset(text.chars.data(), Blank, blanks);
    text.length = static_cast<std::uint8_t>(text.Length() + blanks);
    return text;
}

// Every group of three digits is marked, so that a size of 1 GiB or more
// reads as the number it is (1,234,567,890, never 1234,567,890).
ShortText GroupThousands(std::int64_t value)
{
    const std::string digits = DecimalText(value).Str();
    // Keeps a comma from following the minus sign: -123 stays as it is, -1234 becomes -1,234.
    const std::size_t first = digits.front() == '-' ? 1 : 0;
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > first && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return ShortText(grouped);
}

bool IsControlChar(char c)
{
    constexpr unsigned char FirstPrintable = 32;
    constexpr unsigned char DeleteCode = 127;
    // Where char is signed, code page letters from 0x80 up would be negative and count as below 32
    // without this cast.
    const auto code = static_cast<unsigned char>(c);
    return code < FirstPrintable || code == DeleteCode;
}

bool HoldsControlChar(const ShortText& text)
{
    for (int i = 1; i <= text.Length(); ++i)
        if (IsControlChar(text.At(i)))
            return true;
    return false;
}

bool BreaksBatchWord(char c)
{
    return c == ' ' || c == '"' || c == '<' || c == '>' || c == '|' || IsControlChar(c);
}

bool IsOneBatchWord(const ShortText& text)
{
    // An empty text passes. Both views look at the same characters, so their iterators form one
    // range.
    return std::none_of(text.View().begin(), text.View().end(), BreaksBatchWord);
}
