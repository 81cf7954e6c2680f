/*
 * Answers questions about host files from the file system as it stands at each call; nothing is
 * kept between calls. A DOS path goes through LocateFile, which walks its directories, and the
 * last component is then looked up in the directory's listing. Host paths go straight to stat,
 * which follows links.
 */
#include "platform/host/host_file_facts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/dos_rules/error_numbers.h"
#include "platform/host/host_drives.h"
#include "platform/host/host_paths.h"

namespace {

// Read and run by all, written by the owner alone, as a program is installed.
constexpr mode_t ScriptBits = 0755;

// The host path of the file a DOS path names; empty when none does.
std::string HostFileOf(ShortText path)
{
    FilePlace place;
    // A path that ends in a separator leaves the name empty, so it counts as no file.
    if (LocateFile(path.View(), place) != 0 || place.name.empty())
        return {};
    const std::string dir = HostPathOf(place.drive, place.steps);
    const auto listing = ListingOf(dir);
    const HostEntry* entry = FindEntry(*listing, place.name);
    return entry == nullptr ? std::string() : dir + "/" + entry->host;
}

} // namespace

bool SameDirectoryOnHost(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    // Device and inode together identify a directory, so different spellings of it compare equal;
    // a path that stat fails on equals nothing, not even itself.
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

bool HostFileExists(ShortText path)
{
    return !HostFileOf(path).empty();
}

void MakeExecutable(ShortText path)
{
    const std::string host = HostFileOf(path);
    if (host.empty())
        return;
    // The mask can be read only by setting it, so it is put back at once. A mask of 077 turns 0755
    // into 0700.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(host.c_str(), ScriptBits & ~mask);
}

int CreationError(ShortText path)
{
    FilePlace place;
    if (const int error = LocateFile(path.View(), place))
        return error;
    const std::string dir = HostPathOf(place.drive, place.steps);
    if (!IsHostDirectory(dir))
        return ErrPathNotFound;
    // A new entry needs both write and search permission on the directory.
    return access(dir.c_str(), W_OK | X_OK) == 0 ? 0 : ErrAccessDenied;
}

std::optional<HostPathFacts> FactsOfHostPath(const std::string& hostPath)
{
    struct stat info {};
    if (stat(hostPath.c_str(), &info) != 0)
        return std::nullopt;
    return HostPathFacts{S_ISDIR(info.st_mode), info.st_size};
}
