// Expanding DOS paths to their full form, through the host directories.

#include "platform/host/path_expansion.h"

#include <algorithm>

#include "platform/host/host_drives.h"
#include "platform/host/host_paths.h"

namespace {

constexpr std::size_t RootLength = 3;   // "C:\\"

// A path too long for a short text keeps its whole components only: a
// component cut short could read as another name ("...." cut to ".."), and
// the expansion would not expand to itself again.
std::string WholeComponents(std::string expanded)
{
    constexpr std::size_t Longest = ShortText::MaxLength;
    if (expanded.size() <= Longest)
        return expanded;
    const bool cutAtSeparator = expanded[Longest] == '\\';
    expanded.resize(Longest);
    if (!cutAtSeparator)
        expanded.resize(std::max(expanded.find_last_of('\\'), RootLength));
    return expanded;
}

} // namespace

ShortText ExpandPath(ShortText path)
{
    DosPath parts = ParseDosPath(path.View());
    if (parts.drive == 0)   // no letter before the colon: the colon is part of a name
        parts = PathOnDrive(CurrentDrive(), path.View());
    const DosPathWalk walk = WalkDosPath(parts, parts.components.size(), WalkRule::GoOnAsText);

    std::string expanded = DosPathOfSteps(walk.drive, walk.steps);
    if (parts.endsInSeparator && !walk.steps.empty())
        expanded += '\\';
    return ShortText(WholeComponents(expanded));
}
