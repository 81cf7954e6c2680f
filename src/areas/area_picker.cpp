#include "areas/area_picker.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "areas/fidoconfig_areas.h"
#include "areas/table_line.h"
#include "platform/dos/errors.h"
#include "platform/dos/text_files.h"
#include "platform/dos/line_scanner.h"
#include "platform/dos/text_files.h"
#include "platform/text/text_utils.h"
#include "ui/list_box.h"
#include "ui/form_layout.h"
#include "ui/pick_block.h"
#include "ui/pick_window.h"

namespace {

constexpr std::uint16_t NameSlotWidth = 21;
constexpr int NameLength = NameSlotWidth - 1;

// The first pass: the number of "PATH" lines; false when the table cannot
// be opened.
bool CountRecords(const ShortText& tablePath, std::int64_t& records)
{
    TextFile table;
    OpenText(table, tablePath, IoMode::Unchecked);
    if (TakeIoError() != 0)
        return false;
    records = 0;
    std::int64_t passed = 0;
    while (ScanWantedLine(table, IsPathLine, passed))
        ++records;
    CloseText(table);
    return true;
}

// The "AREA" line's value, upper-cased: the line without its first four
// characters, trimmed, and at most length characters of it. Stored into a
// text the caller keeps, as a name is read for every record.
void StoreAreaValue(ShortText& value, std::string_view areaLine, std::size_t length)
{
    StoreUpperCase(value, TrimmedTableLine(areaLine.substr(TableWordLength)).substr(0, length));
}

// The next "PATH" or "AREA" line, trimmed, the line counter on at it; the
// lines between are only counted. None at the end of the table.
std::optional<std::string_view> NextRecordLine(TextFile& table, std::int64_t& lineNumber)
{
    const std::optional<std::string_view> line = ScanWantedLine(table, IsPathOrAreaLine, lineNumber);
    if (!line)
        return std::nullopt;
    ++lineNumber;
    return TrimmedTableLine(*line);
}

// Reads on from a "PATH" line to the record's "AREA" line and gives its
// name; false at the line where the record ends first.
bool FindAreaName(TextFile& table, std::int64_t& lineNumber, ShortText& name)
{
    const std::optional<std::string_view> line = NextRecordLine(table, lineNumber);
    if (!line || IsWordLine(*line, "PATH"))
        return false;
    StoreAreaValue(name, *line, NameLength);
    return true;
}

// The second pass: each record's name into the next slot. A table that grew
// since the first pass has its further names read but not stored.
TableOutcome CollectNames(const ShortText& tablePath, PickBlock& names)
{
    TextFile table;
    OpenText(table, tablePath);
    std::int64_t lineNumber = 0;
    ShortText name;
    while (const std::optional<std::string_view> line = NextRecordLine(table, lineNumber)) {
        if (!IsWordLine(*line, "PATH"))
            continue;
        if (!FindAreaName(table, lineNumber, name)) {
            CloseText(table);
            return {TableStatus::AreaMissing, lineNumber};
        }
        AddPickRow(names, name);
    }
    CloseText(table);
    return {};
}

// One more pass for a chosen name that its slot may have cut: the whole
// "AREA" value of the record'th record (from 1). The listed name stands
// when the table no longer holds a record that begins with it.
ShortText WholeAreaName(const ShortText& tablePath, std::int32_t record, const ShortText& listed)
{
    TextFile table;
    OpenText(table, tablePath);
    ShortText whole = listed;
    std::int64_t records = 0;
    std::int64_t lineNumber = 0;
    while (records <= record) {
        const std::optional<std::string_view> next = NextRecordLine(table, lineNumber);
        if (!next)
            break;
        const std::string_view line = *next;
        if (IsWordLine(line, "PATH")) {
            ++records;
        } else if (records == record && IsWordLine(line, "AREA")) {
            StoreAreaValue(whole, line, ShortText::MaxLength);
            break;
        }
    }
    CloseText(table);
    return Left(whole, NameLength) == listed ? whole : listed;
}

// The tags of a fidoconfig file, read once: the chosen one comes whole
// from them.
TableOutcome PickFileArea(ShortText& echoName, const ShortText& configPath)
{
    std::vector<std::string> tags;
    if (const TableOutcome read = CollectFileAreaTags(configPath, tags); read.status != TableStatus::Read)
        return read;
    PickBlock names = ReservePickBlock(static_cast<std::int64_t>(tags.size()), NameSlotWidth);
    ShortText row;
    for (const std::string& tag : tags) {
        row.Assign(std::string_view(tag).substr(0, NameLength));
        AddPickRow(names, row);
    }
    PickFromList(EchoPickerBox.x1, EchoPickerBox.y1, EchoPickerBox.x2, EchoPickerBox.y2, names.list, "ECHO", echoName,
                 EchoPickerAttrs);
    if (echoName.Length() == NameLength && ListBoxItem() >= 1)
        echoName = ShortText(tags[static_cast<std::size_t>(ListBoxItem() - 1)]);
    return {};
}

} // namespace

TableOutcome PickArea(ShortText& echoName, const ShortText& tablePath, TableFormat format)
{
    if (format == TableFormat::Fidoconfig)
        return PickFileArea(echoName, tablePath);
    std::int64_t records = 0;
    if (!CountRecords(tablePath, records))
        return {TableStatus::NotOpened};
    PickBlock names = ReservePickBlock(records, NameSlotWidth);
    if (const TableOutcome collected = CollectNames(tablePath, names); collected.status != TableStatus::Read)
        return collected;
    PickFromList(EchoPickerBox.x1, EchoPickerBox.y1, EchoPickerBox.x2, EchoPickerBox.y2, names.list, "ECHO", echoName,
                 EchoPickerAttrs);
    if (echoName.Length() == NameLength)
        echoName = WholeAreaName(tablePath, ListBoxItem(), echoName);
    return {};
}
