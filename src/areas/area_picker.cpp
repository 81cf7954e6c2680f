#include "areas/area_picker.h"

#include <cstdint>

#include "areas/table_exit.h"
#include "areas/table_line.h"
#include "config/shell_config.h"
#include "platform/console/console.h"
#include "platform/dos/directories.h"
#include "platform/dos/errors.h"
#include "platform/dos/line_scanner.h"
#include "platform/dos/text_files.h"
#include "platform/text/text_utils.h"
#include "ui/list_box.h"
#include "ui/pick_block.h"
#include "ui/pick_window.h"
#include "ui/shell_state.h"

namespace {

constexpr std::uint16_t NameSlotWidth = 21;
constexpr int NameLength = NameSlotWidth - 1;
constexpr int WordLength = 4;   // the picker knows a line by its first four characters

const ListBoxAttrs EchoListAttrs = {0x1E, 0xF8, 0x70, 0xA0, 0xFC};

bool IsWordLine(std::string_view cleanLine, std::string_view word)
{
    return IsWord(cleanLine.substr(0, WordLength), word);
}

// The first pass: the number of "PATH" lines.
std::int64_t CountRecords()
{
    TextFile table;
    OpenText(table, Config.TableFile, IoMode::Unchecked);
    if (TakeIoError() != 0)
        ExitTableNotOpened(CannotOpen);
    std::int64_t records = 0;
    while (!AtEnd(table))
        if (IsWordLine(TrimmedTableLine(ScanLine(table)), "PATH"))
            ++records;
    CloseText(table);
    return records;
}

// The error lines are printed over the form, which stays on the screen.
[[noreturn]] void ExitAreaMissing(TextFile& table, PickBlock& names, std::int64_t lineNumber)
{
    WriteLine("(!) Error in KELMO.TBL (" + DecimalText(lineNumber) + ") : No [AREA] for [PATH]");
    WriteLine("(@) Program terminated with errorlevel 1.");
    WriteLine("(@) Thanks for use Kelmo Shell v3.0beta !");
    ReleasePickBlock(names);
    RestoreRomFont();
    CloseText(table);
    ChangeDir(Shell.StartDir);
    ExitProgram(1);
}

// The "AREA" line's value, upper-cased: the line without its first four
// characters, trimmed, and at most length characters of it.
ShortText AreaValue(std::string_view areaLine, std::size_t length)
{
    ShortText value;
    StoreUpperCase(value, TrimmedTableLine(areaLine.substr(WordLength)).substr(0, length));
    return value;
}

std::string_view NextCleanLine(TextFile& table, std::int64_t& lineNumber)
{
    ++lineNumber;
    return TrimmedTableLine(ScanLine(table));
}

// Reads on from a "PATH" line to the record's "AREA" line and gives its name;
// a record that ends first ends the run.
ShortText FindAreaName(TextFile& table, PickBlock& names, std::int64_t& lineNumber)
{
    for (;;) {
        if (AtEnd(table))
            ExitAreaMissing(table, names, lineNumber);
        const std::string_view line = NextCleanLine(table, lineNumber);
        if (IsWordLine(line, "PATH"))
            ExitAreaMissing(table, names, lineNumber);
        if (IsWordLine(line, "AREA"))
            return AreaValue(line, NameLength);
    }
}

// The second pass: each record's name into the next slot. A table that grew
// since the first pass has its further names read but not stored.
void CollectNames(PickBlock& names)
{
    TextFile table;
    OpenText(table, Config.TableFile);
    std::int64_t lineNumber = 0;
    while (!AtEnd(table)) {
        if (IsWordLine(NextCleanLine(table, lineNumber), "PATH"))
            AddPickRow(names, FindAreaName(table, names, lineNumber));
    }
    CloseText(table);
}

// One more pass for a chosen name that its slot may have cut: the whole
// "AREA" value of the record'th record (from 1). The listed name stands
// when the table no longer holds a record that begins with it.
ShortText WholeAreaName(std::int32_t record, const ShortText& listed)
{
    TextFile table;
    OpenText(table, Config.TableFile);
    ShortText whole = listed;
    std::int64_t records = 0;
    while (!AtEnd(table) && records <= record) {
        const std::string_view line = TrimmedTableLine(ScanLine(table));
        if (IsWordLine(line, "PATH")) {
            ++records;
        } else if (records == record && IsWordLine(line, "AREA")) {
            whole = AreaValue(line, ShortText::MaxLength);
            break;
        }
    }
    CloseText(table);
    return Left(whole, NameLength) == listed ? whole : listed;
}

} // namespace

void PickArea(ShortText& echoName)
{
    PickBlock names = ReservePickBlock(CountRecords(), NameSlotWidth);
    CollectNames(names);
    PickFromList(3, 4, 19, 17, names.list, "ECHO", echoName, EchoListAttrs);
    ReleasePickBlock(names);
    if (echoName.Length() == NameLength)
        echoName = WholeAreaName(ListBoxItem(), echoName);
}
