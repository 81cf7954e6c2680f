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

TableLine SplitTableLine(std::string_view line)
{
    line = TrimmedTableLine(line);
    TableLine split;
    std::size_t end = 0;   // the first space, or a ";" before it
    while (end < line.size() && line[end] != Blank && line[end] != ';')
        ++end;
    split.keyword = line.substr(0, end);
    split.value = TrimmedTableLine(line.substr(split.keyword.size()));
    return split;
}
