#include "platform/host/host_paths.h"

#include "platform/dos_rules/error_numbers.h"
#include "platform/dos_rules/paths.h"
#include "platform/host/host_drives.h"

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

int ParseDosPath(std::string_view text, DosPath& path)
{
    path = {};
    path.drive = CurrentDrive();
    if (text.size() >= 2 && text[1] == ':') {
        path.drive = DriveOfLetter(text[0]);
        if (!IsValidDrive(path.drive))
            return ErrInvalidDrive;
        text.remove_prefix(2);
    }
    ParseComponents(text, path);
    return 0;
}

void ParseComponents(std::string_view text, DosPath& path)
{
    path.absolute = !text.empty() && IsSeparator(text.front());
    path.endsInSeparator = !text.empty() && IsSeparator(text.back());
    path.components.clear();
    while (!text.empty()) {
        std::size_t end = 0;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        if (end > 0)
            path.components.emplace_back(text.substr(0, end));
        text.remove_prefix(end < text.size() ? end + 1 : end);
    }
}

int WalkDirectories(const DosPath& path, std::size_t count, std::vector<HostEntry>& steps)
{
    steps = path.absolute ? std::vector<HostEntry>{} : DriveAt(path.drive).current;
    std::vector<HostEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = path.components[i];
        if (name == ".")
            continue;
        if (name == "..") {
            if (steps.empty())
                return ErrPathNotFound;
            steps.pop_back();
            continue;
        }
        if (const int error = ReadHostDirectory(HostPathOf(path.drive, steps), entries))
            return error;
        const HostEntry* entry = FindEntry(entries, name);
        if (entry == nullptr)
            return ErrPathNotFound;
        steps.push_back(*entry);
        if (!IsHostDirectory(HostPathOf(path.drive, steps)))
            return ErrPathNotFound;
    }
    return 0;
}

int LocateFile(std::string_view text, FilePlace& place)
{
    if (const int error = CheckPathLimits(text))
        return error;
    DosPath path;
    if (const int error = ParseDosPath(text, path))
        return error;
    place.name.clear();
    std::size_t dirs = path.components.size();
    if (!path.endsInSeparator && dirs > 0) {
        place.name = path.components.back();
        --dirs;
    }
    place.drive = path.drive;
    return WalkDirectories(path, dirs, place.steps);
}
