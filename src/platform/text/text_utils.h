#pragma once
// The text utilities shared by the readers, the form, the batch writer and
// the browser. They change only ASCII letters and blanks: national letters
// of the PC code page pass through untouched.

#include <cstdint>
#include <string_view>

#include "platform/text/short_text.h"

ShortText UpperCase(ShortText text);
inline char UpperCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c + 'A' - 'a') : c;
}
// Whether two texts are the same with ASCII letters of either case taken as one.
bool SameCaseBlind(std::string_view a, std::string_view b);
// to := UpperCase (text), written in place: for readers that store many values.
void StoreUpperCase(ShortText& to, std::string_view text);
ShortText LowerCase(ShortText text);
ShortText Trim(ShortText text);
ShortText PadRight(ShortText text, std::int16_t width);
ShortText PadLeft(ShortText text, std::int16_t width);
ShortText GroupThousands(std::int64_t value);

// Codes below 32 and 127: keys such as Tab and Ctrl+A that the line editor
// takes into a text, which no name holds and no batch line may carry raw.
bool IsControlChar(char c);
bool HoldsControlChar(const ShortText& text);

// A blank, a quote, a redirection or a control character: what would split
// a word of a batch line or add to its command.
bool BreaksBatchWord(char c);

// None of those: the text goes into a batch line as one word of its command
// and adds nothing to it.
bool IsOneBatchWord(const ShortText& text);
