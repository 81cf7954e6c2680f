#include "areas/area_walk.h"

#include "areas/table_line.h"
#include "platform/dos/errors.h"
#include "platform/dos/line_scanner.h"
#include "platform/dos/text_files.h"
#include "platform/text/text_utils.h"

TableOutcome WalkAreaList(const ShortText& tablePath, const std::function<void(const ListedArea&)>& visit)
{
    TextFile table;
    OpenText(table, tablePath, IoMode::Unchecked);
    if (TakeIoError() != 0)
        return {TableStatus::NotOpened};

    ListedArea listed;
    listed.file = tablePath;
    std::int64_t lineNumber = 0;
    bool inRecord = false;   // a "PATH" line, or a field before the first one, was read
    while (!AtEnd(table)) {
        ++lineNumber;
        const TableLine line = SplitTableLine(ScanLine(table));
        const AreaField* known = FindAreaField(line.keyword);
        if (known == nullptr)
            continue;
        if (known->field == &AreaRecord::Path) {
            if (inRecord)
                visit(listed);
            ClearAreaRecord(listed.record);
            listed.areaLine = 0;
        }
        if (!inRecord || known->field == &AreaRecord::Path)
            listed.line = lineNumber;
        inRecord = true;
        if (known->field == &AreaRecord::Area)
            listed.areaLine = lineNumber;
        StoreUpperCase(listed.record.*known->field, line.value);
    }
    if (inRecord)
        visit(listed);
    CloseText(table);
    return {};
}
