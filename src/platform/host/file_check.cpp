// Whether the DOS environment that runs the batch file reaches exactly the
// files and directories that a path names here.

#include "platform/host/file_check.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/dos/errors.h"
#include "platform/dos/names.h"
#include "platform/dos/paths.h"
#include "platform/host/dos_names.h"
#include "platform/host/host_drives.h"
#include "platform/host/host_file_facts.h"
#include "platform/host/host_paths.h"
#include "platform/text/code_page_866.h"
#include "platform/text/text_utils.h"

namespace {

bool IsPattern(std::string_view name)
{
    return name.find_first_of("*?") != std::string_view::npos;
}

// A file the batch file may copy: a regular file, links followed, of the
// drives. The file as it was checked joins the files.
NameFault FileFaultOf(const std::string& dir, const HostEntry& entry, std::vector<CheckedFile>& files)
{
    const std::string hostPath = dir + "/" + entry.host;
    struct stat info {};
    if (stat(hostPath.c_str(), &info) != 0)
        return NameFault::NotFound;
    if (S_ISDIR(info.st_mode))
        return NameFault::MatchesDirectory;
    if (!S_ISREG(info.st_mode))
        return NameFault::NotRegular;
    if (!InsideDrives(hostPath))
        return NameFault::OutsideDrives;
    files.push_back({hostPath, entry.dos, entry.host, info.st_dev, info.st_ino});
    return NameFault::None;
}

// A directory that cannot be read is one the name is not found in; with no
// descriptor left, the run stops as a checked operation does, since nothing
// can be told of the name then.
bool ReadListing(const std::string& dir, std::vector<HostEntry>& entries, Site loc = Site::current())
{
    const int error = ReadHostDirectory(dir, entries);
    if (error == ErrTooManyOpenFiles)
        StopOnIoError(error, loc);
    return error == 0;
}

// The directories of a path walked by the names the environment lists; each
// must be one it reaches as it is.
struct Walk {
    PathReader reader = PathReader::DosBatch;
    NameFault fault = NameFault::None;
    int drive = 0;
    std::vector<HostEntry> steps;
};

// The entry of the walk's directory that a typed name stands for, if the
// environment reaches it by its name; entries gets the directory's listing.
NameFault FindListed(const Walk& walk, const std::string& name, HostEntry& found, std::vector<HostEntry>& entries)
{
    if (!ReadListing(HostPathOf(walk.drive, walk.steps), entries))
        return NameFault::NotFound;
    const HostEntry* entry = FindEntry(entries, name);
    if (entry == nullptr)
        return NameFault::NotFound;
    found = *entry;
    return walk.reader == PathReader::HostShell ? NameFault::None : entry->fault;
}

NameFault StepInto(Walk& walk, const std::string& name)
{
    if (name == ".")
        return NameFault::None;
    if (name == "..") {
        if (walk.steps.empty())
            return NameFault::NotFound;
        walk.steps.pop_back();
        return NameFault::None;
    }
    HostEntry entry;
    std::vector<HostEntry> entries;
    if (const NameFault fault = FindListed(walk, name, entry, entries); fault != NameFault::None)
        return fault;
    walk.steps.push_back(std::move(entry));
    return IsHostDirectory(HostPathOf(walk.drive, walk.steps)) ? NameFault::None : NameFault::NotFound;
}

// The drive's current directory is walked afresh from its root: its names
// may have changed since the system went there.
Walk WalkPath(const DosPath& path, std::size_t count, PathReader reader = PathReader::DosBatch)
{
    Walk walk;
    walk.reader = reader;
    walk.drive = path.drive;
    std::vector<std::string> names;
    if (!path.absolute) {
        for (const HostEntry& step : DriveAt(path.drive).current)
            names.push_back(step.dos);
    }
    names.insert(names.end(), path.components.begin(), path.components.begin() + static_cast<long>(count));
    for (const std::string& name : names) {
        walk.fault = StepInto(walk, name);
        if (walk.fault != NameFault::None)
            return walk;
    }
    if (!InsideDrives(HostPathOf(walk.drive, walk.steps)))
        walk.fault = NameFault::OutsideDrives;
    return walk;
}

ShortText DosPathOf(const Walk& walk, const std::string& last)
{
    ShortText path = ShortText(std::string(1, LetterOfDrive(walk.drive)) + ":\\");
    for (std::size_t i = 0; i < walk.steps.size(); ++i)
        path += ShortText((i > 0 ? "\\" : "") + walk.steps[i].dos);
    if (!last.empty())
        path += ShortText((walk.steps.empty() ? "" : "\\") + last);
    return path;
}

// Every entry the pattern selects there, "." and ".." included, must be a
// file the batch file can copy; and it must select one at least.
NameFault PatternFault(const Walk& walk, const std::string& pattern, std::vector<CheckedFile>& files)
{
    if (!IsShortMask(pattern) || std::any_of(pattern.begin(), pattern.end(), [](char c) { return c < 0; }))
        return NameFault::Invalid;
    if (MatchesAsListed(".", pattern) || MatchesAsListed("..", pattern))
        return NameFault::MatchesDirectory;
    const std::string dir = HostPathOf(walk.drive, walk.steps);
    std::vector<HostEntry> entries;
    if (!ReadListing(dir, entries))
        return NameFault::NotFound;
    bool selected = false;
    for (const HostEntry& entry : entries) {
        if (!MatchesAsListed(entry.dos, pattern))
            continue;
        const NameFault fault = entry.fault != NameFault::None ? entry.fault : FileFaultOf(dir, entry, files);
        if (fault != NameFault::None)
            return fault;
        selected = true;
    }
    return selected ? NameFault::None : NameFault::NotFound;
}

NameFault NamedFileFault(const Walk& walk, const std::string& name, HostEntry& entry,
                         std::vector<HostEntry>& entries, std::vector<CheckedFile>& files)
{
    if (const NameFault fault = FindListed(walk, name, entry, entries); fault != NameFault::None)
        return fault;
    const NameFault fault = FileFaultOf(HostPathOf(walk.drive, walk.steps), entry, files);
    return fault == NameFault::MatchesDirectory ? NameFault::NotFound : fault;
}

// The entries a typed name answers to by its DOS name or by the exact host
// spelling: two of them (a case twin typed by its host spelling, a name the
// environment gave twice) leave it open which file is meant.
bool AnswersTwice(const std::vector<HostEntry>& entries, const std::string& typed)
{
    const std::string spelt = CodePageToUtf8(typed);
    const long answering = std::count_if(entries.begin(), entries.end(), [&](const HostEntry& entry) {
        return SameName(entry.dos, typed) || entry.host == spelt;
    });
    return answering > 1;
}

CheckedPath Refused(NameFault fault)
{
    return {fault, {}, {}, {}};
}

// The path is written in its DOS form, whatever spelling was typed: the
// names that form holds are ones DOS takes, so it is always one word of its
// command.
CheckedPath Checked(NameFault fault, ShortText dosPath = {})
{
    if (fault == NameFault::None && !IsOneBatchWord(dosPath))
        return Refused(NameFault::Invalid);
    if (fault == NameFault::None && CheckPathLimits(dosPath.View()) != 0)
        return Refused(NameFault::TooLong);
    return {fault, fault == NameFault::None ? dosPath : ShortText(), {}, {}};
}

} // namespace

CheckedPath CheckFilePath(ShortText path)
{
    // A redirection or a control character stands in no DOS path, however
    // typed; a blank or a quote of a host spelling goes, as the DOS form is
    // what the batch line gets.
    DosPath parts;
    if (path.View().find_first_of("<>|") != std::string_view::npos || HoldsControlChar(path) ||
        ParseDosPath(path.View(), parts) != 0)
        return Checked(NameFault::Invalid);
    if (parts.components.empty() || parts.endsInSeparator)
        return Checked(NameFault::NotFound);
    Walk walk = WalkPath(parts, parts.components.size() - 1);
    if (walk.fault != NameFault::None)
        return Checked(walk.fault);
    const std::string& last = parts.components.back();
    std::vector<CheckedFile> files;
    if (IsPattern(last)) {
        const std::string pattern = UpperName(last);
        CheckedPath checked = Checked(PatternFault(walk, pattern, files), DosPathOf(walk, pattern));
        if (checked.fault == NameFault::None)
            checked.files = std::move(files);
        return checked;
    }
    HostEntry entry;
    std::vector<HostEntry> entries;
    const NameFault fault = NamedFileFault(walk, last, entry, entries, files);
    CheckedPath checked = Checked(fault, DosPathOf(walk, entry.dos));
    if (checked.fault == NameFault::None) {
        checked.hostPath = HostPathOf(walk.drive, walk.steps) + "/" + entry.host;
        checked.files = std::move(files);
    }
    return checked;
}

CheckedPath CheckHostFilePath(ShortText path)
{
    DosPath parts;
    if (ParseDosPath(path.View(), parts) != 0)
        return Refused(NameFault::Invalid);
    if (parts.components.empty() || parts.endsInSeparator)
        return Refused(NameFault::NotFound);
    const Walk walk = WalkPath(parts, parts.components.size() - 1, PathReader::HostShell);
    if (walk.fault != NameFault::None)
        return Refused(walk.fault);
    const std::string& last = parts.components.back();
    HostEntry entry;
    std::vector<HostEntry> entries;
    std::vector<CheckedFile> files;
    const NameFault fault = NamedFileFault(walk, last, entry, entries, files);
    if (fault == NameFault::NotFound && IsPattern(last))
        return Refused(NameFault::Pattern);
    if (fault != NameFault::None)
        return Refused(fault);
    if (AnswersTwice(entries, last))
        return Refused(NameFault::Ambiguous);
    return {NameFault::None, DosPathOf(walk, entry.dos), HostPathOf(walk.drive, walk.steps) + "/" + entry.host,
            std::move(files)};
}

CheckedPath CheckDirectoryPath(ShortText path, PathReader reader)
{
    DosPath parts;
    const std::string_view text = path.View();
    const bool fromRoot = text.size() >= 3 && text[1] == ':' && IsSeparator(text[2]);
    if (!IsOneBatchWord(path) || !fromRoot || ParseDosPath(text, parts) != 0 ||
        text.find_first_of("*?") != std::string_view::npos)
        return Refused(NameFault::Invalid);
    const Walk walk = WalkPath(parts, parts.components.size(), reader);
    // A link of the sysop's own that leads out of the drives is followed there too.
    if (walk.fault != NameFault::None && walk.fault != NameFault::OutsideDrives)
        return Refused(walk.fault);
    // A drive's root, written without its backslash as an echo's directory
    // is, would name the drive's current directory.
    if (walk.steps.empty())
        return Refused(NameFault::Invalid);
    const ShortText dosPath = DosPathOf(walk, {});
    if (CheckPathLimits(dosPath.Str() + "\\") != 0)
        return Refused(NameFault::TooLong);
    return {NameFault::None, dosPath, HostPathOf(walk.drive, walk.steps), {}};
}

bool InsideDrives(const std::string& hostPath)
{
    const std::string real = RealHostPath(hostPath);
    if (real.empty())
        return false;
    for (int drive = 1; drive <= LastDrive; ++drive) {
        if (!IsValidDrive(drive))
            continue;
        const std::string& root = DriveAt(drive).root;   // empty for the host's root
        if (root.empty() || real == root || real.compare(0, root.size() + 1, root + "/") == 0)
            return true;
    }
    return false;
}

bool SameHostDirectory(ShortText a, ShortText b)
{
    const auto hostPath = [](ShortText dir) {
        DosPath parts;
        std::vector<HostEntry> steps;
        if (ParseDosPath(dir.View(), parts) != 0 || WalkDirectories(parts, parts.components.size(), steps) != 0)
            return std::string();
        return HostPathOf(parts.drive, steps);
    };
    const std::string first = hostPath(a), second = hostPath(b);
    return !first.empty() && !second.empty() && SameDirectoryOnHost(first, second);
}
