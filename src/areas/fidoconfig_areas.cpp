#include "areas/fidoconfig_areas.h"

#include "areas/fidoconfig_file.h"
#include "platform/host/host_drives.h"
#include "platform/text/text_utils.h"

namespace {

bool IsTagOf(std::string_view tag, const ShortText& name)
{
    if (tag.size() != static_cast<std::size_t>(name.Length()))
        return false;
    for (std::size_t i = 0; i < tag.size(); ++i)
        if (UpperCase(tag[i]) != name.View()[i])
            return false;
    return true;
}

} // namespace

void FillFromFileArea(const FileAreaLine& area, const std::string& passFileAreaDir, AreaRecord& record)
{
    ClearAreaRecord(record);
    StoreUpperCase(record.Area, area.tag);
    const std::string& dir = area.passthrough ? passFileAreaDir : area.path;
    const std::string dosPath = dir.empty() ? std::string() : DosPathOfHostDir(dir);
    if (!dosPath.empty())
        StoreUpperCase(record.Path, dosPath);
    else
        record.Path.Assign(dir);   // no drive holds it: the form refuses it as no DOS path
    record.HostDir = dir;
    StoreUpperCase(record.Downlinks, area.links);
    StoreUpperCase(record.Comment, area.description);
    StoreUpperCase(record.Group, area.group);
    if (area.passthrough)
        record.Flags = "PASSTHROUGH";
}

// A passthrough area found before the file's PassFileAreaDir line is read
// on to the end for it, as the ticker takes that line wherever it stands.
TableOutcome LookupFileArea(ShortText name, AreaRecord& record, const ShortText& configPath)
{
    FidoconfigState state;
    FileAreaLine found;
    bool isFound = false;
    const TableOutcome outcome =
        ReadFileAreas(configPath, state, [&](FidoconfigState& now, const Statement& fileArea, std::string& why) {
            if (isFound)
                return now.passFileAreaDir.empty();
            if (!IsTagOf(FileAreaTagOf(now, fileArea), name))
                return true;
            if (!ParseFileArea(now.defaults, ExpandedWords(now, fileArea), found, why))
                return false;
            isFound = true;
            return found.passthrough && now.passFileAreaDir.empty();
        });
    if (outcome.status != TableStatus::Read)
        return outcome;
    // A name holding a control character names no echo, as in the area table.
    if (isFound && !HoldsControlChar(name))
        FillFromFileArea(found, state.passFileAreaDir, record);
    else
        ClearAreaRecord(record);
    return outcome;
}

TableOutcome CollectFileAreaTags(const ShortText& configPath, std::vector<std::string>& tags)
{
    FidoconfigState state;
    return ReadFileAreas(configPath, state, [&](FidoconfigState& now, const Statement& fileArea, std::string& why) {
        const std::string_view tag = FileAreaTagOf(now, fileArea);
        if (tag.empty()) {
            why = "An areaname after FileArea is missing";
            return false;
        }
        std::string& upper = tags.emplace_back(tag.substr(0, ShortText::MaxLength));
        for (char& c : upper)
            c = UpperCase(c);
        return true;
    });
}
