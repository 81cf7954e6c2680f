#include "areas/table_line.h"

namespace {

constexpr char Blank = ' ';

} // namespace

std::string_view TrimmedTableLine(std::string_view line)
{
    std::size_t first = 0, end = line.size();
    while (first < end && line[first] == Blank)
        ++first;
    while (end > first && line[end - 1] == Blank)
        --end;
    return line.substr(first, end - first);
}

// The value needs only its leading blanks taken: the line's trailing ones
// are gone with the line's trim.
TableLine SplitTableLine(std::string_view line)
{
    line = TrimmedTableLine(line);
    const char* const start = line.data();
    const char* const end = start + line.size();
    const char* keywordEnd = start;   // the first space, or a ";" before it
    while (keywordEnd < end && *keywordEnd != Blank && *keywordEnd != ';')
        ++keywordEnd;
    const char* value = keywordEnd;
    while (value < end && *value == Blank)
        ++value;
    return {{start, static_cast<std::size_t>(keywordEnd - start)}, {value, static_cast<std::size_t>(end - value)}};
}

namespace {

// The first four characters behind the line's leading blanks, with the 0x20
// bit of each set as CaseBlindPiece sets it; 0 when fewer follow. The word
// needs no trim behind it, as it holds no blank.
std::uint32_t FirstWord(std::string_view line)
{
    std::size_t first = 0;
    while (first < line.size() && line[first] == Blank)
        ++first;
    if (line.size() - first < TableWordLength)
        return 0;
    return static_cast<std::uint32_t>(CaseBlindPiece(line.data() + first, TableWordLength));
}

const std::uint32_t PathWord = static_cast<std::uint32_t>(CaseBlindPiece("PATH", TableWordLength));
const std::uint32_t AreaWord = static_cast<std::uint32_t>(CaseBlindPiece("AREA", TableWordLength));

} // namespace

// As IsWordLine tells them, a line being a word of letters.
bool IsPathOrAreaLine(std::string_view line)
{
    const std::uint32_t word = FirstWord(line);
    return word == PathWord || word == AreaWord;
}

bool IsPathLine(std::string_view line)
{
    return FirstWord(line) == PathWord;
}
