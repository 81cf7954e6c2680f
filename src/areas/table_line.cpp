#include "areas/table_line.h"

#include "platform/text_utils.h"

ShortText CleanTableLine(ShortText line)
{
    return Trim(UpperCase(line));
}

TableLine SplitTableLine(ShortText line)
{
    line = CleanTableLine(line);
    TableLine split;
    split.keyword = CutAt(CutAt(line, ' '), ';');
    Delete(line, 1, split.keyword.Length());
    split.value = Trim(line);
    return split;
}
