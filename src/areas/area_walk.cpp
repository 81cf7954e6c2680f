#include "areas/area_walk.h"

#include <utility>
#include <vector>

#include "areas/fidoconfig_areas.h"
#include "areas/fidoconfig_file.h"
#include "areas/table_line.h"
#include "platform/dos/errors.h"
#include "platform/dos/line_scanner.h"
#include "platform/dos/text_files.h"
#include "platform/text/text_utils.h"

namespace {

TableOutcome WalkTableRecords(const ShortText& tablePath, const AreaVisit& visit)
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

// A FileArea line as it was read, or a line passed over, until it is given.
struct PendingLine {
    bool fileArea = true;
    FileAreaLine area;
    std::string file;
    std::int64_t line = 0;
    std::string unreadable;
};

// The lookup gives a passthrough area the PassFileAreaDir in force at its
// line, else the one in force at the next FileArea line that has one, else
// the file's last. One read before any is set waits for it, and the lines
// after it wait too, so that all come in the file's order.
TableOutcome WalkFileAreas(const ShortText& configPath, const AreaVisit& visit, const PassedOverVisit& passedOver)
{
    ListedArea listed;
    std::vector<PendingLine> waiting;
    const auto give = [&](const PendingLine& read, const std::string& passFileAreaDir) {
        if (!read.fileArea) {
            if (passedOver)
                passedOver({TableStatus::LineUnreadable, read.line, read.file, read.unreadable});
            return;
        }
        listed.file = ShortText(read.file);
        listed.line = read.line;
        listed.areaLine = read.line;
        listed.unreadable = read.unreadable;
        if (read.unreadable.empty()) {
            FillFromFileArea(read.area, passFileAreaDir, listed.record);
        } else {
            ClearAreaRecord(listed.record);
            StoreUpperCase(listed.record.Area, read.area.tag);
        }
        visit(listed);
    };
    const auto giveWaiting = [&](const std::string& passFileAreaDir) {
        for (const PendingLine& read : waiting)
            give(read, passFileAreaDir);
        waiting.clear();
    };

    FidoconfigState state;
    const TableOutcome outcome = ReadFileAreas(
        configPath, state,
        [&](FidoconfigState& now, const Statement& fileArea, std::string&) {
            if (!now.passFileAreaDir.empty())
                giveWaiting(now.passFileAreaDir);
            PendingLine read{true, {}, std::string(now.fileName), now.lineNumber, {}};
            ParseFileArea(now.defaults, ExpandedWords(now, fileArea), read.area, read.unreadable);
            if (waiting.empty() && !(read.area.passthrough && now.passFileAreaDir.empty()))
                give(read, now.passFileAreaDir);
            else
                waiting.push_back(std::move(read));
            return true;
        },
        [&](const TableOutcome& unreadable) {
            PendingLine read{false, {}, unreadable.file, unreadable.lineNumber, unreadable.why};
            if (waiting.empty())
                give(read, {});
            else
                waiting.push_back(std::move(read));
            return true;
        });
    giveWaiting(state.passFileAreaDir);
    return outcome;
}

} // namespace

TableOutcome WalkAreaList(const ShortText& listPath, TableFormat format, const AreaVisit& visit,
                          const PassedOverVisit& passedOver)
{
    if (format == TableFormat::Fidoconfig)
        return WalkFileAreas(listPath, visit, passedOver);
    return WalkTableRecords(listPath, visit);
}
