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

bool IsPathOrAreaLine(std::string_view line)
{
    const std::string_view clean = TrimmedTableLine(line);
    return IsWordLine(clean, "PATH") || IsWordLine(clean, "AREA");
}

bool IsPathLine(std::string_view line)
{
    return IsWordLine(TrimmedTableLine(line), "PATH");
}
