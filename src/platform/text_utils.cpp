/*
 * Changes case, trims, pads, groups digits and looks for control characters in ShortText values;
 * the functions that change a text work on a copy and return it.
 */
#include "platform/text_utils.h"

namespace {

constexpr char Blank = ' ';

ShortText ShiftLetters(ShortText text, unsigned char from, unsigned char to, int shift)
{
    for (int i = 0; i < text.Length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text.chars[i]);
        if (c >= from && c <= to)
            text.chars[i] = static_cast<char>(c + shift);
    }
    return text;
}

} // namespace

ShortText UpperCase(ShortText text)
{
    // 'a' is 97 and the shift is -32, which gives 65, 'A'; bytes outside a to z pass unchanged.
    return ShiftLetters(text, 'a', 'z', 'A' - 'a');
}

ShortText LowerCase(ShortText text)
{
    return ShiftLetters(text, 'A', 'Z', 'a' - 'A');
}

ShortText Trim(ShortText text)
{
    // A text of nothing but blanks is emptied here, so the second loop has nothing to do.
    while (!text.Empty() && text.Last() == Blank)
        DropLast(text);
    while (!text.Empty() && text.First() == Blank)
        Delete(text, 1, 1);
    return text;
}

ShortText PadRight(ShortText text, std::int16_t width)
{
    // A width beyond MaxLength pads only up to MaxLength; a text already wide enough is not cut.
    while (text.Length() < width && text.Length() < ShortText::MaxLength)
        text += Blank;
    return text;
}

ShortText PadLeft(ShortText text, std::int16_t width)
{
    while (text.Length() < width && text.Length() < ShortText::MaxLength)
        Insert(Blank, text, 1);
    return text;
}

ShortText GroupThousands(std::int64_t value)
{
    // 1234567 gets its first comma at position 5, giving 1234,567; now 8 long, it gets the second
    // at position 2: 1,234,567.
    ShortText text = DecimalText(value);
    if (text.Length() > 3)
        Insert(',', text, text.Length() - 2);
    if (text.Length() > 7)
        Insert(',', text, text.Length() - 6);
    return text;
}

bool IsControlChar(char c)
{
    constexpr unsigned char FirstPrintable = 32;
    constexpr unsigned char DeleteCode = 127;
    // As a signed char 0xE0 would be negative and pass for a control code; unsigned it is 224.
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
