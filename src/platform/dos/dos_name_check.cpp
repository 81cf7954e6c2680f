// Whether a path's names hold in the DOS environment that runs the batch file.

#include "platform/dos/dos.h"
#include "platform/dos/host_drives.h"
#include "platform/dos/host_paths.h"

namespace {

bool IsPattern(const std::string& name)
{
    return name.find_first_of("*?") != std::string::npos;
}

// A pattern is written into the batch line as it was typed; beside its
// wildcards it may hold nothing that DOS does not allow in a name ("+" would
// make the Copy line join files, for one).
NameFault CheckPattern(const std::string& pattern)
{
    for (char c : pattern)
        if (c != '*' && c != '?' && IsForbiddenInName(static_cast<unsigned char>(c)))
            return NameFault::Invalid;
    return NameFault::None;
}

// The drive's current directory, read afresh: its entries may have got
// company since the system went there.
NameFault CheckCurrentSteps(int drive, std::vector<HostEntry>& steps)
{
    steps.clear();
    std::vector<HostEntry> entries;
    for (const HostEntry& step : DriveAt(drive).current) {
        if (ReadHostDirectory(HostPathOf(drive, steps), entries) == 0) {
            for (const HostEntry& entry : entries)
                if (entry.host == step.host && entry.fault != NameFault::None)
                    return entry.fault;
        }
        steps.push_back(step);
    }
    return NameFault::None;
}

// A component typed by its host spelling instead of its DOS name would be
// written into the batch line as the DOS environment finds no entry, or
// another one.
NameFault CheckComponent(const HostEntry& entry, const std::string& typed)
{
    if (entry.fault != NameFault::None)
        return entry.fault;
    return SameName(entry.dos, typed) ? NameFault::None : NameFault::Invalid;
}

} // namespace

NameFault CheckPathNames(ShortText path)
{
    DosPath parts;
    if (ParseDosPath(path.View(), parts) != 0)
        return NameFault::Invalid;
    std::vector<HostEntry> steps;
    if (!parts.absolute) {
        if (const NameFault fault = CheckCurrentSteps(parts.drive, steps); fault != NameFault::None)
            return fault;
    }
    std::vector<HostEntry> entries;
    for (std::size_t i = 0; i < parts.components.size(); ++i) {
        const std::string& name = parts.components[i];
        if (name == "." || name == "..") {
            if (name == ".." && !steps.empty())
                steps.pop_back();
            continue;
        }
        if (ReadHostDirectory(HostPathOf(parts.drive, steps), entries) != 0)
            return NameFault::Invalid;
        const HostEntry* entry = FindEntry(entries, name);
        const bool isFile = i + 1 == parts.components.size() && !parts.endsInSeparator;
        if (isFile && IsPattern(name) && (entry == nullptr || !SameName(entry->dos, name)))
            return CheckPattern(name);
        if (entry == nullptr)
            return NameFault::Invalid;
        if (const NameFault fault = CheckComponent(*entry, name); fault != NameFault::None)
            return fault;
        steps.push_back(*entry);
    }
    return NameFault::None;
}
