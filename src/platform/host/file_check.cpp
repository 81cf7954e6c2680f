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
#include "platform/host/lexical_paths.h"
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
std::shared_ptr<const Listing> ListingFor(const std::string& dir, Site loc = Site::current())
{
    auto listing = ListingOf(dir);
    if (listing->error == ErrTooManyOpenFiles)
        StopOnIoError(listing->error, loc);
    return listing;
}

// A walk that tells faults cannot tell a host out of descriptors, which is
// no answer about the path: the run stops as a checked operation does.
DosPathWalk WalkOrStop(const DosPath& path, std::size_t count, WalkRule rule, Site loc = Site::current())
{
    DosPathWalk walk = WalkDosPath(path, count, rule);
    if (walk.error == ErrTooManyOpenFiles)
        StopOnIoError(walk.error, loc);
    return walk;
}

// The listing of the walk's directory and the entry a typed name stands for
// there, if the environment reaches it by its name.
NameFault FindListed(const DosPathWalk& walk, const std::string& name, HostEntry& found,
                     std::shared_ptr<const Listing>& listing)
{
    listing = ListingFor(HostPathOf(walk.drive, walk.steps));
    const HostEntry* entry = FindEntry(*listing, name);
    if (entry == nullptr)
        return NameFault::NotFound;
    found = *entry;
    return entry->fault;
}

ShortText DosPathOf(const DosPathWalk& walk, const std::string& last)
{
    ShortText path = ShortText(DosPathOfSteps(walk.drive, walk.steps));
    if (!last.empty())
        path += ShortText((walk.steps.empty() ? "" : "\\") + last);
    return path;
}

// Every entry the pattern selects there, "." and ".." included, must be a
// file the batch file can copy; and it must select one at least.
NameFault PatternFault(const DosPathWalk& walk, const std::string& pattern, std::vector<CheckedFile>& files)
{
    if (!IsShortMask(pattern) || std::any_of(pattern.begin(), pattern.end(), [](char c) { return c < 0; }))
        return NameFault::Invalid;
    if (MatchesAsListed(".", pattern) || MatchesAsListed("..", pattern))
        return NameFault::MatchesDirectory;
    const std::string dir = HostPathOf(walk.drive, walk.steps);
    const auto listing = ListingFor(dir);
    if (listing->error != 0)
        return NameFault::NotFound;
    bool selected = false;
    for (const HostEntry& entry : listing->entries) {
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

NameFault NamedFileFault(const DosPathWalk& walk, const std::string& name, HostEntry& entry,
                         std::shared_ptr<const Listing>& listing, std::vector<CheckedFile>& files)
{
    if (const NameFault fault = FindListed(walk, name, entry, listing); fault != NameFault::None)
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
    const DosPath parts = ParseDosPath(path.View());
    if (path.View().find_first_of("<>|") != std::string_view::npos || HoldsControlChar(path) ||
        !IsValidDrive(parts.drive))
        return Checked(NameFault::Invalid);
    if (parts.components.empty() || parts.endsInSeparator)
        return Checked(NameFault::NotFound);
    const DosPathWalk walk = WalkOrStop(parts, parts.components.size() - 1, WalkRule::DosFaults);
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
    std::shared_ptr<const Listing> listing;
    NameFault fault = NamedFileFault(walk, last, entry, listing, files);
    const std::string hostPath = HostPathOf(walk.drive, walk.steps) + "/" + entry.host;
    if (fault == NameFault::None && source == NameSource::Typed && AnswersTwice(listing->entries, last))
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

CheckedPath CheckDosDirectory(ShortText path, WalkRule rule)
{
    const std::string_view text = path.View();
    const DosPath parts = ParseDosPath(text);
    const bool fromRoot = parts.namesDrive && parts.absolute;
    if (!IsOneBatchWord(path) || !fromRoot || !IsValidDrive(parts.drive) ||
        text.find_first_of("*?") != std::string_view::npos)
        return Refused(NameFault::Invalid);
    const DosPathWalk walk = WalkOrStop(parts, parts.components.size(), rule);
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

CheckedPath CheckDirectoryPath(ShortText path)
{
    return CheckDosDirectory(path, WalkRule::DosFaults);
}

bool SameHostDirectory(ShortText a, ShortText b)
{
    const auto hostPath = [](ShortText dir) {
        const DosPath parts = ParseDosPath(dir.View());
        const DosPathWalk walk = WalkDosPath(parts, parts.components.size(), WalkRule::StopWithError);
        return walk.error != 0 ? std::string() : HostPathOf(walk.drive, walk.steps);
    };
    const std::string first = hostPath(a), second = hostPath(b);
    return !first.empty() && !second.empty() && SameDirectoryOnHost(first, second);
}

namespace {

// Absolute, or below the current directory of the current drive.
std::string AbsoluteHostPath(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    const int drive = CurrentDrive();
    return HostPathOf(drive, DriveAt(drive).current) + "/" + path;
}

// Each directory from the drives' directories down to the last must be one,
// and lie in the drives once its links are followed.
NameFault DirectoriesFault(const std::vector<std::string>& components, std::size_t count)
{
    for (std::size_t i = 0; i <= count; ++i) {
        const std::string dir = JoinedHostPath(components, i);
        if (DriveHolding(dir) == 0)
            continue;
        if (!IsHostDirectory(dir))
            return NameFault::NotFound;
        if (!InsideDrives(dir))
            return NameFault::OutsideDrives;
    }
    return DriveHolding(JoinedHostPath(components, count)) != 0 ? NameFault::None : NameFault::OutsideDrives;
}

// The directory's entry spelt so on the host, else the one whose name reads
// so case-blind: the area table gives its paths upper-cased.
bool FindHostSpelling(const std::string& dir, const std::string& name, std::string& spelt)
{
    if (IsHostDirectory(dir + "/" + name)) {
        spelt = name;
        return true;
    }
    const auto listing = ListingFor(dir);
    const HostEntry* entry = FindEntry(*listing, name);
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
        return CheckDosDirectory(path, WalkRule::ShellFaults);
    const std::vector<std::string> typed = LexicalComponents(CodePageToUtf8(path.View()));
    std::vector<std::string> components;
    for (const std::string& name : typed) {
        std::string spelt;
        if (!FindHostSpelling(JoinedHostPath(components, components.size()), name, spelt))
            return Refused(NameFault::NotFound);
        components.push_back(spelt);
    }
    const std::string hostPath = JoinedHostPath(components, components.size());
    if (DriveHolding(hostPath) == 0)
        return Refused(NameFault::OutsideDrives);
    return {NameFault::None, ShortText(CodePageToUtf8(path.View())), hostPath, {}};
}

CheckedPath CheckNamedHostDirectory(const std::string& path)
{
    const std::string hostPath = HostDirectory(path);
    if (hostPath.empty())
        return Refused(NameFault::NotFound);
    if (DriveHolding(hostPath) == 0 && !InsideDrives(hostPath))
        return Refused(NameFault::OutsideDrives);
    return {NameFault::None, ShortText(hostPath), hostPath, {}};
}
