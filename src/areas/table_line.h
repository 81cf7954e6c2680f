#pragma once
// A line of the area table as its two readers see it: views into the line
// read, compared case-blind, so that no text is built for a line whose
// value is not kept. The line counts as upper-cased and trimmed.

#include <string_view>

// The line without its leading and trailing blanks.
std::string_view TrimmedTableLine(std::string_view line);

struct TableLine {
    std::string_view keyword;   // up to the first space, cut before its first ";"
    std::string_view value;     // the rest of the line behind the keyword, trimmed
};

// Only the space ends a keyword: a tab stays part of it.
TableLine SplitTableLine(std::string_view line);

// Whether text is word once upper-cased; word is in upper case and made of
// letters, so a character matches when it is the letter in either case.
// Inline and without a branch for each character, as the lookup asks it of
// every line.
inline bool IsWord(std::string_view text, std::string_view word)
{
    constexpr char CaseBit = 0x20;
    if (text.size() != word.size())
        return false;
    int differs = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        differs |= (text[i] | CaseBit) ^ (word[i] | CaseBit);
    return differs == 0;
}
