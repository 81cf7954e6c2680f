#include "areas/area_lookup.h"

#include "areas/table_exit.h"
#include "areas/table_line.h"
#include "config/shell_config.h"
#include "platform/dos.h"
#include "platform/text_utils.h"

namespace {

struct AreaField {
    const char* keyword;
    ShortText AreaRecord::*field;
};

// The eleven keywords that fill a record after its "PATH" line.
const AreaField RecordFields[] = {
    {"EXCLUDE", &AreaRecord::Exclude},     {"AREA", &AreaRecord::Area},
    {"UPLINKS", &AreaRecord::Uplinks},     {"DOWNLINKS", &AreaRecord::Downlinks},
    {"GROUP", &AreaRecord::Group},         {"COMMENT", &AreaRecord::Comment},
    {"TEMPLATE", &AreaRecord::Template},   {"SEMAPHORE", &AreaRecord::Semaphore},
    {"EXEC", &AreaRecord::Exec},           {"NOTIFY", &AreaRecord::Notify},
    {"FLAGS", &AreaRecord::Flags},
};

// Any other keyword is ignored without a message.
void SetAreaField(AreaRecord& record, const TableLine& line)
{
    for (const AreaField& known : RecordFields)
        if (line.keyword == known.keyword)
            record.*known.field = line.value;
}

} // namespace

// Reads the area table from its first line; the record comes back filled
// for the echo that was asked for, or empty. A record is known to be the one
// sought only when the next "PATH" line or the end of the table comes.
void LookupArea(ShortText name, AreaRecord& record)
{
    TextFile table;
    OpenText(table, Config.TableFile, IoMode::Unchecked);
    if (TakeIoError() != 0)
        ExitTableNotOpened(CannotOpen + " ");

    while (!AtEnd(table)) {
        const TableLine line = SplitTableLine(ReadLine(table));
        if (line.keyword == "PATH") {
            if (record.Area == name)
                break;
            ClearAreaRecord(record);
            record.Path = line.value;
        } else {
            SetAreaField(record, line);
        }
    }
    // A name holding a control character names no echo, so that none reaches
    // a batch line raw through the echo name.
    if (record.Area != name || HoldsControlChar(name))
        ClearAreaRecord(record);
    CloseText(table);
}
