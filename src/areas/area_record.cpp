#include "areas/area_record.h"

#include <array>
#include <cstdint>

#include "areas/table_line.h"
#include "platform/text/text_utils.h"

const AreaField AreaFields[12] = {
    {"PATH", &AreaRecord::Path},           {"EXCLUDE", &AreaRecord::Exclude},
    {"AREA", &AreaRecord::Area},           {"UPLINKS", &AreaRecord::Uplinks},
    {"DOWNLINKS", &AreaRecord::Downlinks}, {"GROUP", &AreaRecord::Group},
    {"COMMENT", &AreaRecord::Comment},     {"TEMPLATE", &AreaRecord::Template},
    {"SEMAPHORE", &AreaRecord::Semaphore}, {"EXEC", &AreaRecord::Exec},
    {"NOTIFY", &AreaRecord::Notify},       {"FLAGS", &AreaRecord::Flags},
};

namespace {

constexpr std::size_t LongestKeyword = 9;
constexpr int Letters = 26;

// The length and the first letter of a keyword tell the twelve apart, so a
// line's keyword is compared with one of them at most.
using FieldIndex = std::array<std::array<std::int8_t, Letters>, LongestKeyword + 1>;

FieldIndex IndexFields()
{
    FieldIndex index;
    for (auto& byLetter : index)
        byLetter.fill(-1);
    for (std::size_t i = 0; i < std::size(AreaFields); ++i)
        index[AreaFields[i].keyword.size()][AreaFields[i].keyword[0] - 'A'] = static_cast<std::int8_t>(i);
    return index;
}

const FieldIndex FieldsByLengthAndLetter = IndexFields();

} // namespace

const AreaField* FindAreaField(std::string_view keyword)
{
    if (keyword.empty() || keyword.size() > LongestKeyword)
        return nullptr;
    const char first = UpperCase(keyword[0]);
    if (first < 'A' || first > 'Z')
        return nullptr;
    const int i = FieldsByLengthAndLetter[keyword.size()][first - 'A'];
    if (i < 0 || !IsWord(keyword, AreaFields[i].keyword))
        return nullptr;
    return &AreaFields[i];
}

// Only the lengths are written: a lookup empties a record at every "PATH"
// line of the table.
void ClearAreaRecord(AreaRecord& record)
{
    for (const AreaField& known : AreaFields)
        (record.*known.field).Assign({});
    record.HostDir.clear();
}
