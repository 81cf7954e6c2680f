#pragma once
// A line of the area table as its two readers see it: views into the line
// read, compared case-blind, so that no text is built for a line whose
// value is not kept. The line counts as upper-cased and trimmed.

#include <cstdint>
#include <cstring>
#include <string_view>

// The line without its leading and trailing blanks.
std::string_view TrimmedTableLine(std::string_view line);

struct TableLine {
    std::string_view keyword;   // up to the first space, cut before its first ";"
    std::string_view value;     // the rest of the line behind the keyword, trimmed
};

// Only the space ends a keyword: a tab stays part of it.
TableLine SplitTableLine(std::string_view line);

// Four or eight characters at `at`, with the 0x20 bit of each set: two
// pieces are equal when their letters are the same in either case.
inline std::uint64_t CaseBlindPiece(const char* at, std::size_t size)
{
    std::uint64_t piece = 0;
    if (size == sizeof piece)
        std::memcpy(&piece, at, sizeof piece);
    else
        std::memcpy(&piece, at, sizeof(std::uint32_t));
    return piece | 0x2020202020202020u;
}

// Whether text is word once upper-cased; word is in upper case and made of
// letters, so a character matches when it is the letter in either case.
// Inline and without a branch for each character, as the lookup asks it of
// every line: a word of 4 to 16 letters is compared as two overlapping
// pieces, its first and its last 4 or 8 characters.
inline bool IsWord(std::string_view text, std::string_view word)
{
    constexpr char CaseBit = 0x20;
    const std::size_t n = text.size();
    if (n != word.size())
        return false;
    if (n >= 4 && n <= 16) {
        const std::size_t piece = n < 8 ? 4 : 8;
        return CaseBlindPiece(text.data(), piece) == CaseBlindPiece(word.data(), piece) &&
               CaseBlindPiece(text.data() + n - piece, piece) == CaseBlindPiece(word.data() + n - piece, piece);
    }
    int differs = 0;
    for (std::size_t i = 0; i < n; ++i)
        differs |= (text[i] | CaseBit) ^ (word[i] | CaseBit);
    return differs == 0;
}

constexpr std::size_t TableWordLength = 4;

// Whether a trimmed line's first four characters are the word (four
// upper-case letters) in either case: how the picker knows its lines.
inline bool IsWordLine(std::string_view cleanLine, std::string_view word)
{
    return IsWord(cleanLine.substr(0, TableWordLength), word);
}

// The lines a reader passing over records needs: those that begin, their
// blanks passed, with "PATH" or "AREA" in either case; every "PATH" and
// "AREA" line of the lookup and of the picker is one. And those that begin
// with "PATH", for a count of the records.
bool IsPathOrAreaLine(std::string_view line);
bool IsPathLine(std::string_view line);
