// Expanding DOS paths to their full form, through the host directories.

#include <algorithm>

#include "platform/host/path_expansion.h"

#include "platform/host/host_drives.h"
#include "platform/host/host_paths.h"
#include "platform/text/text_utils.h"

namespace {

constexpr std::size_t RootLength = 3;   // "C:\\"

// The path so far, in DOS names, and the host entries as long as they are
// known; past a component the host does not hold, the rest is only text.
struct Expansion {
    int drive = 0;
    std::vector<HostEntry> steps;
    bool onHost = true;
};

void Descend(Expansion& path, const std::string& name)
{
    if (path.onHost) {
        std::vector<HostEntry> entries;
        if (ReadHostDirectory(HostPathOf(path.drive, path.steps), entries) == 0) {
            if (const HostEntry* entry = FindEntry(entries, name)) {
                path.steps.push_back(*entry);
                return;
            }
        }
        path.onHost = false;
    }
    path.steps.push_back({{}, UpperCase(ShortText(name)).Str()});
}

void Ascend(Expansion& path)
{
    if (path.steps.empty())
        return;
    path.steps.pop_back();
    path.onHost = IsValidDrive(path.drive) &&
                  std::all_of(path.steps.begin(), path.steps.end(),
                              [](const HostEntry& step) { return !step.host.empty(); });
}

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

// An invalid drive expands as text from its root, as DOS expands it.
ShortText ExpandPath(ShortText path)
{
    std::string_view text = path.View();
    Expansion expansion;
    expansion.drive = CurrentDrive();
    if (text.size() >= 2 && text[1] == ':' && DriveOfLetter(text[0]) != 0) {
        expansion.drive = DriveOfLetter(text[0]);
        text.remove_prefix(2);
    }
    expansion.onHost = IsValidDrive(expansion.drive);
    const bool fromRoot = !text.empty() && IsSeparator(text.front());
    if (!fromRoot && expansion.onHost)
        expansion.steps = DriveAt(expansion.drive).current;

    DosPath parts;
    ParseComponents(text, parts);
    for (const std::string& name : parts.components) {
        if (name == "..")
            Ascend(expansion);
        else if (name != ".")
            Descend(expansion, name);
    }

    std::string expanded{LetterOfDrive(expansion.drive), ':', '\\'};
    for (std::size_t i = 0; i < expansion.steps.size(); ++i) {
        if (i > 0)
            expanded += '\\';
        expanded += expansion.steps[i].dos;
    }
    if (parts.endsInSeparator && !expansion.steps.empty())
        expanded += '\\';
    return ShortText(WholeComponents(expanded));
}
