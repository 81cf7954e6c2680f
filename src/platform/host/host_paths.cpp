#include "platform/host/host_paths.h"

#include <array>

#include "platform/dos_rules/error_numbers.h"
#include "platform/dos_rules/paths.h"
#include "platform/host/host_drives.h"
#include "platform/text/text_utils.h"

namespace {

// DOS takes a "/" for a "\" in a path.
bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

DosPath ParseDosPath(std::string_view text)
{
    if (text.size() < 2 || text[1] != ':')
        return PathOnDrive(CurrentDrive(), text);
    DosPath path = PathOnDrive(DriveOfLetter(text[0]), text.substr(2));
    path.namesDrive = true;
    return path;
}

DosPath PathOnDrive(int drive, std::string_view text)
{
    DosPath path;
    path.drive = drive;
    path.absolute = !text.empty() && IsSeparator(text.front());
    path.endsInSeparator = !text.empty() && IsSeparator(text.back());
    while (!text.empty()) {
        std::size_t end = 0;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        if (end > 0)
            path.components.emplace_back(text.substr(0, end));
        text.remove_prefix(end < text.size() ? end + 1 : end);
    }
    return path;
}

namespace {

// One rule's row: what the walk does where its callers differ.
struct RuleRow {
    bool afresh;        // the current directory walked again from the root by its DOS names
    bool directories;   // each entry reached must be a directory
    bool namesCount;    // an entry's name fault stops the walk
    bool asText;        // a component not found, and all after it, go on as text
    bool inDrives;      // the end must lie in the drives, links followed
};

// In the order of WalkRule.
constexpr std::array<RuleRow, 5> Rows = {{
    {.afresh = false, .directories = true, .namesCount = false, .asText = false, .inDrives = false},
    {.afresh = true, .directories = true, .namesCount = true, .asText = false, .inDrives = true},
    {.afresh = true, .directories = true, .namesCount = false, .asText = false, .inDrives = true},
    {.afresh = false, .directories = false, .namesCount = false, .asText = false, .inDrives = false},
    {.afresh = false, .directories = false, .namesCount = false, .asText = true, .inDrives = false},
}};

bool Stopped(DosPathWalk& walk, int error, NameFault fault)
{
    walk.error = error;
    walk.fault = fault;
    return false;
}

// Past a component the host does not hold, the walk is text alone.
bool OnHost(const DosPathWalk& walk)
{
    return IsValidDrive(walk.drive) && (walk.steps.empty() || !walk.steps.back().host.empty());
}

bool Ascend(DosPathWalk& walk, const RuleRow& row)
{
    if (!walk.steps.empty())
        walk.steps.pop_back();
    else if (!row.asText)
        return Stopped(walk, ErrPathNotFound, NameFault::NotFound);
    return true;
}

bool GoOnAsText(DosPathWalk& walk, const std::string& name)
{
    walk.steps.push_back({{}, UpperCase(ShortText(name)).Str()});
    return true;
}

bool Descend(DosPathWalk& walk, const std::string& name, const RuleRow& row)
{
    if (!OnHost(walk))
        return GoOnAsText(walk, name);
    const auto listing = ListingOf(HostPathOf(walk.drive, walk.steps));
    const HostEntry* entry = FindEntry(*listing, name);
    if (entry == nullptr && row.asText)
        return GoOnAsText(walk, name);
    if (entry == nullptr)
        return Stopped(walk, listing->error != 0 ? listing->error : ErrPathNotFound, NameFault::NotFound);
    if (row.namesCount && entry->fault != NameFault::None)
        return Stopped(walk, ErrPathNotFound, entry->fault);
    walk.steps.push_back(*entry);
    if (row.directories && !IsHostDirectory(HostPathOf(walk.drive, walk.steps)))
        return Stopped(walk, ErrPathNotFound, NameFault::NotFound);
    return true;
}

bool Step(DosPathWalk& walk, const std::string& name, const RuleRow& row)
{
    if (name == ".")
        return true;
    if (name == "..")
        return Ascend(walk, row);
    return Descend(walk, name, row);
}

// A walk afresh takes the names of the current directory again, which may
// have changed since the system went there.
bool StartAtCurrent(DosPathWalk& walk, const RuleRow& row)
{
    const std::vector<HostEntry>& current = DriveAt(walk.drive).current;
    if (!row.afresh) {
        walk.steps = current;
        return true;
    }
    for (const HostEntry& step : current)
        if (!Step(walk, step.dos, row))
            return false;
    return true;
}

} // namespace

// An invalid drive is text from its root for the expansion, as DOS expands
// it, and stops every other walk at once.
DosPathWalk WalkDosPath(const DosPath& path, std::size_t count, WalkRule rule)
{
    const RuleRow& row = Rows[static_cast<std::size_t>(rule)];
    DosPathWalk walk;
    walk.drive = path.drive;
    if (!IsValidDrive(path.drive) && !row.asText) {
        Stopped(walk, ErrInvalidDrive, NameFault::Invalid);
        return walk;
    }
    if (!path.absolute && IsValidDrive(path.drive) && !StartAtCurrent(walk, row))
        return walk;
    for (; walk.taken < count; ++walk.taken)
        if (!Step(walk, path.components[walk.taken], row))
            return walk;
    if (row.inDrives && !InsideDrives(HostPathOf(walk.drive, walk.steps)))
        walk.fault = NameFault::OutsideDrives;
    return walk;
}

int LocateFile(std::string_view text, FilePlace& place)
{
    if (const int error = CheckPathLimits(text))
        return error;
    const DosPath path = ParseDosPath(text);
    place.name.clear();
    std::size_t dirs = path.components.size();
    if (!path.endsInSeparator && dirs > 0) {
        place.name = path.components.back();
        --dirs;
    }
    DosPathWalk walk = WalkDosPath(path, dirs, WalkRule::StopWithError);
    place.drive = path.drive;
    place.steps = std::move(walk.steps);
    return walk.error;
}
