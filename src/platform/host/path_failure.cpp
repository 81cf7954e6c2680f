#include "platform/host/path_failure.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_rules/error_numbers.h"
#include "platform/host/host_drives.h"
#include "platform/host/host_paths.h"
#include "platform/text/code_page_866.h"

namespace {

struct PathFailure {
    std::string dosPath;
    std::string line;
    bool current = false;
};

PathFailure Last;

// Where a DOS path leads on the host: the entries its components name, as
// far as they exist, and the rest as typed.
struct HostSide {
    bool mapped = false;      // the drive stands for a host directory
    bool reached = false;     // every component names an entry
    std::string path;
};

void AppendAsTyped(std::string& path, const std::vector<std::string>& components, std::size_t from)
{
    for (std::size_t i = from; i < components.size(); ++i) {
        if (path.empty() || path.back() != '/')
            path += '/';
        path += CodePageToUtf8(components[i]);
    }
}

HostSide HostSideOf(const DosPath& path)
{
    HostSide side;
    if (!IsValidDrive(path.drive))
        return side;
    side.mapped = true;
    const DosPathWalk walk = WalkDosPath(path, path.components.size(), WalkRule::StopQuietly);
    side.reached = walk.error == 0;
    side.path = HostPathOf(walk.drive, walk.steps);
    AppendAsTyped(side.path, path.components, walk.taken);
    return side;
}

// The host's error where the DOS service found the failure by itself.
int ErrnoForDosError(int dosError)
{
    switch (dosError) {
    case ErrFileNotFound: case ErrPathNotFound: case ErrInvalidDrive: return ENOENT;
    case ErrTooManyOpenFiles: return EMFILE;
    case ErrAccessDenied: return EACCES;
    default: return EIO;
    }
}

// A path that does not lead to an entry gets the host's own answer for it;
// one that does, the error of the call that failed on it.
int HostReason(const HostSide& side, int dosError, int hostErrno)
{
    // A write has the host's own reason, also for a new file that was being
    // written beside its place and so never had its name.
    if (dosError == ErrWriteFailed && hostErrno != 0)
        return hostErrno;
    struct stat info {};
    if (!side.reached && stat(side.path.c_str(), &info) != 0)
        return errno;
    if (hostErrno != 0)
        return hostErrno;
    if (side.reached && stat(side.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
        dosError != ErrPathNotFound)
        return EISDIR;
    return ErrnoForDosError(dosError);
}

// Without a drive map the host root is a drive of its own: say which.
std::string MapNote()
{
    if (DriveMapGiven())
        return {};
    for (int drive = 1; drive <= LastDrive; ++drive) {
        if (IsValidDrive(drive) && DriveAt(drive).root.empty())
            return std::string(" (KELMOPAD_DRIVES is not set, so ") + LetterOfDrive(drive) + ": is /)";
    }
    return " (KELMOPAD_DRIVES is not set)";
}

std::string Explain(std::string_view dosPath, int dosError, int hostErrno)
{
    const DosPath path = ParseDosPath(dosPath);
    const int drive = path.drive;
    const HostSide side = HostSideOf(path);
    std::string line = "kelmopad: " + CodePageToUtf8(dosPath);
    if (!side.mapped) {
        line += " is on drive ";
        line += drive != 0 ? std::string(1, LetterOfDrive(drive)) + ":" : std::string("?");
        line += ", which stands for no host directory";
    } else {
        line += " is " + side.path + " on this host: ";
        line += std::strerror(HostReason(side, dosError, hostErrno));
    }
    return line + MapNote() + "\n";
}

} // namespace

void NotePathFailure(std::string_view dosPath, int dosError, int hostErrno)
{
    Last.current = false;
    Last.line = Explain(dosPath, dosError, hostErrno);
    Last.dosPath = dosPath;
    Last.current = true;
}

void NoteHostPathFailure(std::string_view hostPath, int hostErrno)
{
    const std::string reason = hostErrno != 0 ? std::strerror(hostErrno) : "not a regular file";
    Last.line = "kelmopad: " + std::string(hostPath) + ": " + reason + "\n";
    Last.dosPath = hostPath;
    Last.current = true;
}

void SettlePathFailure()
{
    Last.current = false;
}

void ForgetPathFailure()
{
    Last = {};
}

std::string CurrentFailureLine()
{
    return Last.current ? Last.line : std::string();
}

std::string FailureLineFor(std::string_view dosPath)
{
    return !Last.line.empty() && Last.dosPath == dosPath ? Last.line : std::string();
}
