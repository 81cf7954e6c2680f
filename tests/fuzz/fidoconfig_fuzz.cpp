// The fidoconfig reader on any bytes: the lookup gives back the record of
// exactly the echo asked for or an empty one, or says which line it could
// not read; the picker's tags are those the lookup finds.
//
// Input: the echo name asked for, a line feed, then the fidoconfig's bytes;
// the file includes itself where the bytes say "include" and a name of the
// drive's files.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "areas/area_lookup.h"
#include "areas/fidoconfig_areas.h"
#include "fuzz_check.h"
#include "platform/console/scripted_console.h"
#include "platform/text/text_utils.h"
#include "support/temp_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TempDrive drive;
    std::string_view input = BytesOf(data, size);
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos)
        return 0;
    const ShortText name = UpperCase(ShortText(input.substr(0, end)));
    drive.WriteFile("config", std::string(input.substr(end + 1)));
    const ShortText config(drive.Host("config"));
    ResetScriptedConsole();

    AreaRecord record;
    const TableOutcome looked = LookupArea(name, record, config, TableFormat::Fidoconfig);
    Require(looked.status == TableStatus::Read || looked.status == TableStatus::LineUnreadable,
            "the file is read, or a line of it is told");
    Require(looked.status != TableStatus::LineUnreadable || (!looked.why.empty() && looked.lineNumber > 0),
            "a line that cannot be read is told with its number and why");
    Require(record.Area.Empty() || record.Area == name, "the record found is the echo asked for");

    std::vector<std::string> tags;
    if (looked.status == TableStatus::Read && CollectFileAreaTags(config, tags).status == TableStatus::Read &&
        !record.Area.Empty())
        Require(std::find(tags.begin(), tags.end(), record.Area.Str()) != tags.end(), "the picker lists the echo found");
    return 0;
}
