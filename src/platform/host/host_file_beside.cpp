#include "platform/host/host_file_beside.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/host_directories.h"
#include "platform/host/unfinished_file.h"

namespace {

constexpr mode_t PermissionBits = 07777;
constexpr mode_t NewFileBits = 0666;
constexpr std::string_view TemporaryTail = ".XXXXXX";

mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return NewFileBits & ~mask;
}

std::size_t NameStart(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// A dot name hides the temporary file from the DOS listings meanwhile.
std::string TemporaryBeside(const std::string& target)
{
    const std::size_t nameStart = NameStart(target);
    return target.substr(0, nameStart) + "." + target.substr(nameStart) + std::string(TemporaryTail);
}

bool IsTemporaryOf(std::string_view entry, std::string_view prefix)
{
    if (entry.size() != prefix.size() + TemporaryTail.size() - 1 || !entry.starts_with(prefix))
        return false;
    const std::string_view tail = entry.substr(prefix.size());
    return std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// A temporary file whose writer holds no lock on it is one that a killed
// run left: nothing will put it in place any more.
void RemoveIfLeft(int dirFd, const char* name)
{
    const int fd = openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    struct stat named {};
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev)
        unlinkat(dirFd, name, 0);
    close(fd);
}

// The temporary files of the target that earlier runs left, so that they do
// not pile up beside it.
void RemoveLeftTemporaries(const std::string& target)
{
    const std::size_t nameStart = NameStart(target);
    const std::string dirPath = nameStart == 0 ? "." : target.substr(0, nameStart);
    const std::string prefix = "." + target.substr(nameStart) + ".";
    DIR* dir = opendir(dirPath.c_str());
    if (dir == nullptr)
        return;
    std::vector<std::string> left;
    while (const dirent* item = readdir(dir))
        if (IsTemporaryOf(item->d_name, prefix))
            left.emplace_back(item->d_name);
    for (const std::string& name : left)
        RemoveIfLeft(dirfd(dir), name.c_str());
    closedir(dir);
}

} // namespace

int OpenBeside(const std::string& hostPath, int& fd, FileBeside& beside)
{
    fd = -1;
    beside = {};
    struct stat link {};
    struct stat old {};
    const bool named = lstat(hostPath.c_str(), &link) == 0;
    const bool exists = stat(hostPath.c_str(), &old) == 0;
    if (named && !exists)
        return 0;   // a link to nothing: creating through it makes its file
    // The file a link stands for, so that the link stays and its file is replaced.
    std::string target = exists ? RealHostPath(hostPath) : hostPath;
    if (target.empty())
        return 0;
    RemoveLeftTemporaries(target);
    if (exists && (!S_ISREG(old.st_mode) || old.st_nlink > 1))
        return 0;
    if (exists) {
        // The old file must be writable, as it is when written in place.
        const int probe = open(hostPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0)
            return errno;
        close(probe);
    }

    std::string temporary = TemporaryBeside(target);
    const int made = mkostemp(temporary.data(), O_CLOEXEC);
    if (made < 0)
        return 0;
    const mode_t mode = exists ? old.st_mode & PermissionBits : NewFileMode();
    // The lock tells a later run that this file is still being written.
    flock(made, LOCK_EX | LOCK_NB);
    if (fchmod(made, mode) != 0 || !NoteUnfinishedFile(temporary)) {
        close(made);
        unlink(temporary.c_str());
        return 0;
    }
    fd = made;
    beside = {temporary, target};
    return 0;
}

bool PutInPlace(FileBeside& beside)
{
    const bool renamed = rename(beside.temporary.c_str(), beside.target.c_str()) == 0;
    if (!renamed)
        unlink(beside.temporary.c_str());
    ForgetUnfinishedFile();
    beside = {};
    return renamed;
}

void DropBeside(FileBeside& beside)
{
    if (beside.temporary.empty())
        return;
    unlink(beside.temporary.c_str());
    ForgetUnfinishedFile();
    beside = {};
}
