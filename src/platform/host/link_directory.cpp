#include "platform/host/link_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/dos_rules/error_numbers.h"
#include "platform/host/host_errors.h"
#include "platform/dos_rules/names.h"
#include "platform/dos_rules/paths.h"
#include "platform/host/host_drives.h"
#include "platform/host/host_paths.h"
#include "platform/host/path_failure.h"
#include "platform/host/unfinished_file.h"

namespace {

constexpr std::string_view HolderExtension = ".KPD";
constexpr std::string_view HolderFallback = "KELMOPAD";
constexpr std::size_t BaseLimit = 8;
constexpr mode_t DirectoryBits = 0755;
constexpr mode_t CopyBits = 0644;
constexpr std::size_t CopyBlock = 1 << 16;

bool IsNumber(std::string_view name)
{
    return !name.empty() && name.size() <= BaseLimit &&
           std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The batch file's base, upper-cased and cut to a DOS base, with ".KPD":
// a name that the DOS environment reaches as it is.
std::string HolderNameOf(std::string_view batchName)
{
    std::string base;
    for (char c : UpperName(batchName.substr(0, batchName.find('.')))) {
        if (base.size() < BaseLimit && c > ' ' && static_cast<unsigned char>(c) < 0x80 && c != '~' &&
            !IsForbiddenInName(static_cast<unsigned char>(c)))
            base += c;
    }
    return (base.empty() ? std::string(HolderFallback) : base) + std::string(HolderExtension);
}

std::vector<std::string> NamesIn(int dirFd)
{
    std::vector<std::string> names;
    const int listed = dup(dirFd);
    DIR* dir = listed < 0 ? nullptr : fdopendir(listed);
    if (dir == nullptr) {
        if (listed >= 0)
            close(listed);
        return names;
    }
    rewinddir(dir);   // the duplicate shares the offset of every listing before
    while (const dirent* item = readdir(dir)) {
        if (!IsDotName(item->d_name))
            names.emplace_back(item->d_name);
    }
    closedir(dir);
    return names;
}

void RemoveGeneration(int holderFd, const std::string& name)
{
    const int dirFd = openat(holderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd >= 0) {
        for (const std::string& file : NamesIn(dirFd))
            unlinkat(dirFd, file.c_str(), 0);
        close(dirFd);
    }
    unlinkat(holderFd, name.c_str(), AT_REMOVEDIR);
}

// The next number after the highest that a hatch before took.
int MakeGeneration(int holderFd, std::string& name)
{
    unsigned long next = 1;
    for (const std::string& entry : NamesIn(holderFd)) {
        if (IsNumber(entry))
            next = std::max(next, std::stoul(entry) + 1);
    }
    for (;; ++next) {
        name = std::to_string(next);
        if (name.size() > BaseLimit)
            return ErrAccessDenied;
        if (mkdirat(holderFd, name.c_str(), DirectoryBits) == 0)
            return 0;
        if (errno != EEXIST)
            return DosErrorForErrno(errno, ErrAccessDenied);
    }
}

bool FitsFileSizeLimit(off_t length)
{
    rlimit limit{};
    return getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           static_cast<rlim_t>(length) <= limit.rlim_cur;
}

bool CopyBytes(int from, int to, off_t length)
{
    std::vector<char> block(CopyBlock);
    for (off_t at = 0; at < length;) {
        const ssize_t got = pread(from, block.data(), block.size(), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        for (ssize_t put = 0; put < got;) {
            const ssize_t wrote = pwrite(to, block.data() + put, static_cast<std::size_t>(got - put), at + put);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0)
                return false;
            put += wrote;
        }
        at += got;
    }
    return true;
}

// Where no hard link can be made (another file system, one without links,
// a file of another owner under protected links), the bytes of the held
// file are copied from its descriptor, with its times: still the file that
// was checked, not whatever its name now stands for.
int CopyHeld(int fromFd, int dirFd, const std::string& name)
{
    struct stat info {};
    if (fstat(fromFd, &info) != 0)
        return DosErrorForErrno(errno, ErrReadFailed);
    if (!FitsFileSizeLimit(info.st_size))
        return ErrWriteFailed;
    const int to = openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, CopyBits);
    if (to < 0)
        return DosErrorForErrno(errno, ErrAccessDenied);
    const timespec times[2] = {info.st_atim, info.st_mtim};
    const bool copied = CopyBytes(fromFd, to, info.st_size) && futimens(to, times) == 0;
    const int copyErrno = errno;
    if (close(to) != 0 || !copied) {
        unlinkat(dirFd, name.c_str(), 0);
        return DosErrorForErrno(copied ? errno : copyErrno, ErrWriteFailed);
    }
    return 0;
}

int PutHeld(const HeldFile& file, int dirFd, const std::string& name)
{
    const std::string opened = "/proc/self/fd/" + std::to_string(file.fd);
    if (linkat(AT_FDCWD, opened.c_str(), dirFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return CopyHeld(file.fd, dirFd, name);
}

// The DOS environment must reach kelmopad's directory, and each file in it,
// by the very name the batch lines give it.
bool ReachedAsNamed(const std::string& hostDir, const std::vector<std::string>& names)
{
    std::vector<HostEntry> entries;
    if (ReadHostDirectory(hostDir, entries) != 0)
        return false;
    return std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        return std::any_of(entries.begin(), entries.end(), [&](const HostEntry& entry) {
            return entry.host == name && entry.dos == name && entry.fault == NameFault::None;
        });
    });
}

struct BatchPlace {
    std::string hostDir;
    ShortText dosDir;     // with its closing "\"
    std::string name;
};

int LocateBatch(ShortText batchFile, BatchPlace& place)
{
    FilePlace file;
    if (const int error = LocateFile(batchFile.View(), file))
        return error;
    for (const HostEntry& step : file.steps)
        if (step.fault != NameFault::None)
            return ErrPathNotFound;
    const std::string dos = DosPathOfSteps(file.drive, file.steps) + (file.steps.empty() ? "" : "\\");
    place = {HostPathOf(file.drive, file.steps), ShortText(dos), file.name};
    return 0;
}

// hostErrno: 0 where no host call failed.
int Failed(ShortText dosPath, int error, int hostErrno = errno)
{
    NotePathFailure(dosPath.View(), error, hostErrno);
    return error;
}

} // namespace

LinkDirectory::~LinkDirectory()
{
    if (holderFd < 0)
        return;
    if (!kept && !generation.empty()) {
        RemoveGeneration(holderFd, generation);
        ForgetUnfinishedDirectory();
        rmdir(hostDir.substr(0, hostDir.rfind('/', hostDir.size() - 2)).c_str());   // when left empty
    }
    close(holderFd);
}

int MakeLinks(ShortText batchFile, const HeldFiles& held, LinkNaming naming, LinkDirectory& links)
{
    BatchPlace batch;
    if (const int error = LocateBatch(batchFile, batch))
        return Failed(batchFile, error);
    const std::string holder = HolderNameOf(batch.name);
    const ShortText holderDos = batch.dosDir + ShortText(holder);
    if (mkdir((batch.hostDir + "/" + holder).c_str(), DirectoryBits) != 0 && errno != EEXIST)
        return Failed(holderDos, DosErrorForErrno(errno, ErrAccessDenied));
    // A link there would lead the files out of the directory kelmopad owns.
    links.holderFd = open((batch.hostDir + "/" + holder).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (links.holderFd < 0)
        return Failed(holderDos, DosErrorForErrno(errno, ErrAccessDenied));
    flock(links.holderFd, LOCK_EX);
    if (naming == LinkNaming::DosNames && !ReachedAsNamed(batch.hostDir, {holder}))
        return Failed(holderDos, ErrPathNotFound, 0);
    if (const int error = MakeGeneration(links.holderFd, links.generation))
        return Failed(holderDos, error);
    links.dosDir = holderDos + "\\" + ShortText(links.generation) + "\\";
    links.hostDir = batch.hostDir + "/" + holder + "/" + links.generation + "/";
    NoteUnfinishedDirectory(batch.hostDir + "/" + holder + "/" + links.generation);

    const int dirFd = openat(links.holderFd, links.generation.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0)
        return Failed(links.dosDir, DosErrorForErrno(errno, ErrAccessDenied));
    std::vector<std::string> names;
    int error = 0;
    for (const HeldFile& file : held.files) {
        names.push_back(naming == LinkNaming::DosNames ? file.checked.dosName : file.checked.hostName);
        const ShortText dosPath = links.dosDir + ShortText(names.back());
        if (naming == LinkNaming::DosNames && CheckPathLimits(dosPath.View()) != 0)
            error = Failed(dosPath, ErrPathNotFound, 0);
        else if (const int put = PutHeld(file, dirFd, names.back()))
            error = Failed(dosPath, put);
        if (error != 0)
            break;
    }
    close(dirFd);
    if (error == 0 && naming == LinkNaming::DosNames && !ReachedAsNamed(links.hostDir, names))
        error = Failed(links.dosDir, ErrPathNotFound, 0);
    return error;
}

void KeepLinks(LinkDirectory& links)
{
    links.kept = true;
    ForgetUnfinishedDirectory();
    for (const std::string& entry : NamesIn(links.holderFd)) {
        if (IsNumber(entry) && entry != links.generation)
            RemoveGeneration(links.holderFd, entry);
    }
}
