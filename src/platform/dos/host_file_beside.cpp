#include "platform/dos/host_file_beside.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/unfinished_file.h"

namespace {

constexpr mode_t PermissionBits = 07777;
constexpr mode_t NewFileBits = 0666;

mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return NewFileBits & ~mask;
}

// The file a link stands for, so that the link stays and its file is replaced.
bool ResolvedTarget(const std::string& hostPath, std::string& target)
{
    char* real = realpath(hostPath.c_str(), nullptr);
    if (real == nullptr)
        return false;
    target = real;
    std::free(real);
    return true;
}

// A dot name hides the temporary file from the DOS listings meanwhile.
std::string TemporaryBeside(const std::string& target)
{
    const std::size_t slash = target.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, nameStart) + "." + target.substr(nameStart) + ".XXXXXX";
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
    if (exists && (!S_ISREG(old.st_mode) || old.st_nlink > 1))
        return 0;

    std::string target = hostPath;
    if (exists) {
        // The old file must be writable, as it is when written in place.
        const int probe = open(hostPath.c_str(), O_WRONLY | O_CLOEXEC);
        if (probe < 0)
            return errno;
        close(probe);
        if (!ResolvedTarget(hostPath, target))
            return 0;
    }

    std::string temporary = TemporaryBeside(target);
    const int made = mkostemp(temporary.data(), O_CLOEXEC);
    if (made < 0)
        return 0;
    const mode_t mode = exists ? old.st_mode & PermissionBits : NewFileMode();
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
