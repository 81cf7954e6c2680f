// The area table's line split and the lookup of one echo's record.
//
// Input: the echo name asked for, a line feed, then the table's bytes.
// Every line of the table splits into a keyword without blanks or ";" and
// a trimmed value; the lookup gives back either the record of
// exactly that echo or an empty one.

#include <cstdint>
#include <string>

#include "areas/area_lookup.h"
#include "areas/table_line.h"
#include "fuzz_check.h"
#include "platform/console/scripted_console.h"
#include "platform/dos/text_files.h"
#include "platform/text/text_utils.h"
#include "support/temp_drive.h"

namespace {

void CheckSplit(const ShortText& line)
{
    const std::string_view trimmed = TrimmedTableLine(line.View());
    const TableLine split = SplitTableLine(trimmed);
    Require(split.keyword.find_first_of(" ;") == std::string_view::npos, "a keyword holds no blank or ';'");
    Require(TrimmedTableLine(split.value) == split.value, "a value is trimmed");
    Require(TrimmedTableLine(trimmed) == trimmed, "a trimmed line stays as it is");
}

bool IsEmpty(const AreaRecord& record)
{
    return record.Path.Empty() && record.Exclude.Empty() && record.Area.Empty() && record.Uplinks.Empty() &&
           record.Downlinks.Empty() && record.Group.Empty() && record.Comment.Empty() &&
           record.Template.Empty() && record.Semaphore.Empty() && record.Exec.Empty() &&
           record.Notify.Empty() && record.Flags.Empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TempDrive drive;
    std::string_view input = BytesOf(data, size);
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos)
        return 0;
    const ShortText name = UpperCase(ShortText(input.substr(0, end)));
    const std::string table(input.substr(end + 1));
    drive.WriteFile("KELMO.TBL", table);
    const ShortText tablePath = "C:\\KELMO.TBL";
    ResetScriptedConsole();

    TextFile lines;
    OpenText(lines, tablePath);
    while (!AtEnd(lines))
        CheckSplit(ReadLine(lines));
    CloseText(lines);

    AreaRecord record;
    LookupArea(name, record, tablePath);
    Require(IsEmpty(record) || record.Area == name, "the record found is the echo asked for");
    return 0;
}
