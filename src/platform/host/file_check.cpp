// Whether the DOS environment that runs the batch file reaches exactly the
// files and directories that a path names here.

#include "platform/host/file_check.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/dos_rules/error_numbers.h"
#include "platform/dos_rules/names.h"
#include "platform/dos_rules/paths.h"
#include "platform/host/dos_names.h"
#include "platform/host/host_drives.h"
#include "platform/host/host_file_facts.h"
#include "platform/host/host_paths.h"
#include "platform/host/run_stop.h"
#include "platform/text/code_page_866.h"
#include "platform/text/text_utils.h"

namespace {

bool IsPattern(std::string_view name)
{
    return name.find_first_of("*?") != std::string_view::npos;
}

// A file the batch file may copy: a regular file, links followed, of the
// drives. The file as it was checked joins the files.
NameFault FileFaultOf(const std::string& hostPath, const HostEntry& entry, std::vector<CheckedFile>& files)
{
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

// The DOS environment holds a file's size in 32 bits: it lists a file of
// 4 GiB or more with its size less a multiple of 4 GiB, and its COPY runs on
// past that size, so the file never arrives as the echo processor sees it.
constexpr std::uint64_t DosSizeLimit = std::uint64_t{1} << 32;

NameFault DosSizeFault(const std::string& hostPath)
{
    struct stat info {};
    if (stat(hostPath.c_str(), &info) != 0)
        return NameFault::NotFound;
    return static_cast<std::uint64_t>(info.st_size) >= DosSizeLimit ? NameFault::TooLarge : NameFault::None;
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
    bool dosNamesCount = true;   // false for the host's own shell, which is given host paths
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
    return walk.dosNamesCount ? entry->fault : NameFault::None;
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
    std::optional<HostEntry> entry;
    const int error = FindInDirectory(HostPathOf(walk.drive, walk.steps), name, entry);
    if (error == ErrTooManyOpenFiles)
        StopOnIoError(error, Site::current());
    if (!entry)
        return NameFault::NotFound;
    if (walk.dosNamesCount && entry->fault != NameFault::None)
        return entry->fault;
    walk.steps.push_back(std::move(*entry));
    return IsHostDirectory(HostPathOf(walk.drive, walk.steps)) ? NameFault::None : NameFault::NotFound;
}

// The drive's current directory is walked afresh from its root: its names
// may have changed since the system went there.
Walk WalkPath(const DosPath& path, std::size_t count, bool dosNamesCount = true)
{
    Walk walk;
    walk.dosNamesCount = dosNamesCount;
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
        NameFault fault = entry.fault != NameFault::None ? entry.fault : FileFaultOf(dir + "/" + entry.host, entry, files);
        if (fault == NameFault::None)
            fault = DosSizeFault(dir + "/" + entry.host);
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
    const NameFault fault = FileFaultOf(HostPathOf(walk.drive, walk.steps) + "/" + entry.host, entry, files);
    return fault == NameFault::MatchesDirectory ? NameFault::NotFound : fault;
}

// Whether a typed name is one entry's DOS name and another entry's host
// spelling, or the spelling of two: no path says which file is meant.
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

CheckedPath CheckFilePath(ShortText path, NameSource source)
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
    NameFault fault = NamedFileFault(walk, last, entry, entries, files);
    const std::string hostPath = HostPathOf(walk.drive, walk.steps) + "/" + entry.host;
    if (fault == NameFault::None && source == NameSource::Typed && AnswersTwice(entries, last))
        fault = NameFault::Ambiguous;
    if (fault == NameFault::None)
        fault = DosSizeFault(hostPath);
    CheckedPath checked = Checked(fault, DosPathOf(walk, entry.dos));
    if (checked.fault == NameFault::None) {
        checked.hostPath = hostPath;
        checked.files = std::move(files);
    }
    return checked;
}

namespace {

CheckedPath CheckDosDirectory(ShortText path, bool dosNamesCount)
{
    DosPath parts;
    const std::string_view text = path.View();
    const bool fromRoot = text.size() >= 3 && text[1] == ':' && IsSeparator(text[2]);
    if (!IsOneBatchWord(path) || !fromRoot || ParseDosPath(text, parts) != 0 ||
        text.find_first_of("*?") != std::string_view::npos)
        return Refused(NameFault::Invalid);
    const Walk walk = WalkPath(parts, parts.components.size(), dosNamesCount);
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

} // namespace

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

CheckedPath CheckDirectoryPath(ShortText path)
{
    return CheckDosDirectory(path, true);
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

namespace {

// The host path's components after "." and ".." are taken by their text, as
// the path is written for the shell; the root is not left upwards.
std::vector<std::string> LexicalComponents(std::string_view path)
{
    std::vector<std::string> components;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view name = path.substr(at, end - at);
        if (name == "..") {
            if (!components.empty())
                components.pop_back();
        } else if (!name.empty() && name != ".") {
            components.emplace_back(name);
        }
        at = end + 1;
    }
    return components;
}

std::string JoinedHostPath(const std::vector<std::string>& components, std::size_t count)
{
    std::string path;
    for (std::size_t i = 0; i < count; ++i)
        path += "/" + components[i];
    return path.empty() ? "/" : path;
}

// Absolute, or below the current directory of the current drive.
std::string AbsoluteHostPath(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    const int drive = CurrentDrive();
    return HostPathOf(drive, DriveAt(drive).current) + "/" + path;
}

// Whether the path, as written, lies in a drive's directory.
bool UnderARoot(const std::string& hostPath)
{
    for (int drive = 1; drive <= LastDrive; ++drive) {
        if (!IsValidDrive(drive))
            continue;
        const std::string& root = DriveAt(drive).root;   // empty for the host's root
        if (root.empty() || hostPath == root || hostPath.compare(0, root.size() + 1, root + "/") == 0)
            return true;
    }
    return false;
}

// Each directory from the drives' directories down to the last must be one,
// and lie in the drives once its links are followed.
NameFault DirectoriesFault(const std::vector<std::string>& components, std::size_t count)
{
    for (std::size_t i = 0; i <= count; ++i) {
        const std::string dir = JoinedHostPath(components, i);
        if (!UnderARoot(dir))
            continue;
        if (!IsHostDirectory(dir))
            return NameFault::NotFound;
        if (!InsideDrives(dir))
            return NameFault::OutsideDrives;
    }
    return UnderARoot(JoinedHostPath(components, count)) ? NameFault::None : NameFault::OutsideDrives;
}

// The directory's entry spelt so on the host, else the one whose name reads
// so case-blind: the area table gives its paths upper-cased.
bool FindHostSpelling(const std::string& dir, const std::string& name, std::string& spelt)
{
    if (IsHostDirectory(dir + "/" + name)) {
        spelt = name;
        return true;
    }
    std::vector<HostEntry> entries;
    if (!ReadListing(dir, entries))
        return false;
    const HostEntry* entry = FindEntry(entries, name);
    if (entry == nullptr)
        return false;
    spelt = entry->host;
    return true;
}

} // namespace

CheckedPath CheckHostFile(const std::string& path)
{
    const std::vector<std::string> components = LexicalComponents(AbsoluteHostPath(path));
    if (path.empty() || path.back() == '/' || components.empty())
        return Refused(NameFault::NotFound);
    const std::size_t dirCount = components.size() - 1;
    if (const NameFault fault = DirectoriesFault(components, dirCount); fault != NameFault::None)
        return Refused(fault);
    const std::string hostPath = JoinedHostPath(components, components.size());
    HostEntry entry;
    entry.host = components.back();
    std::vector<CheckedFile> files;
    NameFault fault = FileFaultOf(hostPath, entry, files);
    if (fault == NameFault::MatchesDirectory)
        fault = NameFault::NotFound;
    if (fault == NameFault::NotFound && IsPattern(components.back()))
        fault = NameFault::Pattern;
    if (fault != NameFault::None)
        return Refused(fault);
    return {NameFault::None, {}, hostPath, std::move(files)};
}

std::string HostDirectory(const std::string& path)
{
    const std::vector<std::string> components = LexicalComponents(AbsoluteHostPath(path));
    const std::string dir = JoinedHostPath(components, components.size());
    return IsHostDirectory(dir) ? dir : std::string();
}

CheckedPath CheckHostDirectory(ShortText path)
{
    if (path.Empty() || path.First() != '/')
        return CheckDosDirectory(path, false);
    const std::vector<std::string> typed = LexicalComponents(CodePageToUtf8(path.View()));
    std::vector<std::string> components;
    for (const std::string& name : typed) {
        std::string spelt;
        if (!FindHostSpelling(JoinedHostPath(components, components.size()), name, spelt))
            return Refused(NameFault::NotFound);
        components.push_back(spelt);
    }
    const std::string hostPath = JoinedHostPath(components, components.size());
    if (!UnderARoot(hostPath))
        return Refused(NameFault::OutsideDrives);
    return {NameFault::None, ShortText(CodePageToUtf8(path.View())), hostPath};
}

CheckedPath CheckNamedHostDirectory(const std::string& path)
{
    const std::string hostPath = HostDirectory(path);
    if (hostPath.empty())
        return Refused(NameFault::NotFound);
    if (!UnderARoot(hostPath) && !InsideDrives(hostPath))
        return Refused(NameFault::OutsideDrives);
    return {NameFault::None, ShortText(hostPath), hostPath, {}};
}
