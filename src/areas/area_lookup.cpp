#include "areas/area_lookup.h"

#include "areas/fidoconfig_areas.h"
#include "areas/table_line.h"
#include "platform/dos/errors.h"
#include "platform/dos/text_files.h"
#include "platform/dos/line_scanner.h"
#include "platform/dos/text_files.h"
#include "platform/text/text_utils.h"

// Reads the area table from its first line; the record comes back filled
// for the echo that was asked for, or empty. A record is known to be the one
// sought only when the next "PATH" line or the end of the table comes.
TableOutcome LookupArea(ShortText name, AreaRecord& record, const ShortText& tablePath, TableFormat format)
{
    if (format == TableFormat::Fidoconfig)
        return LookupFileArea(name, record, tablePath);
    TextFile table;
    OpenText(table, tablePath, IoMode::Unchecked);
    if (TakeIoError() != 0)
        return {TableStatus::NotOpened};

    while (!AtEnd(table)) {
        const TableLine line = SplitTableLine(ScanLine(table));
        const AreaField* known = FindAreaField(line.keyword);
        if (known == nullptr)
            continue;   // any other keyword is ignored without a message
        if (known->field == &AreaRecord::Path) {
            if (record.Area == name)
                break;
            ClearAreaRecord(record);
        }
        StoreUpperCase(record.*known->field, line.value);
    }
    // A name holding a control character names no echo, so that none reaches
    // a batch line raw through the echo name.
    if (record.Area != name || HoldsControlChar(name))
        ClearAreaRecord(record);
    CloseText(table);
    return {};
}
