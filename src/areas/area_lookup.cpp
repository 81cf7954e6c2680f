#include "areas/area_lookup.h"

#include <cstdint>

#include "areas/fidoconfig_areas.h"
#include "areas/table_line.h"
#include "platform/dos/errors.h"
#include "platform/dos/line_scanner.h"
#include "platform/dos/text_files.h"
#include "platform/text/text_utils.h"

namespace {

// Reads the table on from its first line into the record. A record is known
// to be the one sought only when the next "PATH" line or the end of the
// table comes. Only the record sought needs its fields, so a record whose
// "AREA" line names another echo is passed over to its next "PATH" line,
// its other lines read only for their ends. False when a later "AREA" line
// of a record so passed over names the echo after all: its fields were not
// kept, and the table is read again without passing over.
bool ReadRecords(TextFile& table, const ShortText& name, AreaRecord& record, bool passOver)
{
    bool passing = false;
    std::int64_t passed = 0;
    for (;;) {
        std::string_view text;
        if (passing) {
            const auto next = ScanWantedLine(table, IsPathOrAreaLine, passed);
            if (!next)
                return true;
            text = *next;
        } else {
            if (AtEnd(table))
                return true;
            text = ScanLine(table);
        }
        const TableLine line = SplitTableLine(text);
        const AreaField* known = FindAreaField(line.keyword);
        if (known == nullptr)
            continue;   // any other keyword is ignored without a message
        if (known->field == &AreaRecord::Path) {
            if (!passing && record.Area == name)   // a record passed over is named otherwise
                return true;
            ClearAreaRecord(record);
            passing = false;
        }
        StoreUpperCase(record.*known->field, line.value);
        if (known->field == &AreaRecord::Area) {
            if (passing && record.Area == name)
                return false;
            passing = passOver && record.Area != name;
        }
    }
}

} // namespace

TableOutcome LookupArea(ShortText name, AreaRecord& record, const ShortText& tablePath, TableFormat format)
{
    if (format == TableFormat::Fidoconfig)
        return LookupFileArea(name, record, tablePath);
    const AreaRecord given = record;
    TextFile table;
    OpenText(table, tablePath, IoMode::Unchecked);
    if (TakeIoError() != 0)
        return {TableStatus::NotOpened};
    if (!ReadRecords(table, name, record, true)) {
        record = given;
        OpenText(table, tablePath);
        ReadRecords(table, name, record, false);
    }
    // A name holding a control character names no echo, so that none reaches
    // a batch line raw through the echo name.
    if (record.Area != name || HoldsControlChar(name))
        ClearAreaRecord(record);
    CloseText(table);
    return {};
}
