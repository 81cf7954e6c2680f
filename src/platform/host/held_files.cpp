/*
 * Turns a list of checked files into open descriptors, all or none. HoldCheckedFiles opens each
 * path and has FaultOfOpened compare the descriptor, not the name, with what the check recorded.
 * The first fault returns early, and the destructor of the local set closes what was opened so
 * far. Descriptors have one owner at a time and pass on by move.
 */
#include "platform/host/held_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <utility>

#include "platform/host/host_drives.h"
#include "platform/host/run_stop.h"

namespace {

void CloseAll(std::vector<HeldFile>& files)
{
    for (HeldFile& file : files) {
        if (file.fd >= 0)
            close(file.fd);
    }
    files.clear();
}

// The host path the descriptor's file now has, every link resolved.
std::string PathOfDescriptor(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    char target[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    // readlink cuts a long target without an error, so a full buffer counts as failure; the empty
    // path then fails InsideDrives.
    return length <= 0 || static_cast<std::size_t>(length) >= sizeof target ? std::string()
                                                                             : std::string(target, static_cast<std::size_t>(length));
}

// The opened file must still be what the check accepted. A device or a FIFO
// is opened without waiting and never read.
NameFault FaultOfOpened(int fd, const CheckedFile& checked)
{
    struct stat info {};
    // A link count of 0 means the file was deleted, though its descriptor still opens it.
    if (fstat(fd, &info) != 0 || info.st_nlink == 0 || S_ISDIR(info.st_mode))
        return NameFault::NotFound;
    if (!S_ISREG(info.st_mode))
        return NameFault::NotRegular;
    if (!InsideDrives(PathOfDescriptor(fd)))
        return NameFault::OutsideDrives;
    if (info.st_dev != checked.device || info.st_ino != checked.inode)
        return NameFault::Replaced;
    return NameFault::None;
}

} // namespace

HeldFiles::HeldFiles(HeldFiles&& other) noexcept
    : files(std::move(other.files))
{
    other.files.clear();
}

HeldFiles& HeldFiles::operator=(HeldFiles&& other) noexcept
{
    if (this != &other) {
        // Closes the descriptors held so far, which the move would otherwise leak.
        CloseAll(files);
        files = std::move(other.files);
        other.files.clear();
    }
    return *this;
}

HeldFiles::~HeldFiles()
{
    CloseAll(files);
}

NameFault HoldCheckedFiles(const std::vector<CheckedFile>& checked, HeldFiles& held)
{
    HeldFiles opened;
    for (const CheckedFile& file : checked) {
        const int fd = open(file.hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            StopWhenOutOfDescriptors(errno);
            return NameFault::NotFound;
        }
        // Stored before the test, so that an early return closes this descriptor too.
        opened.files.push_back({fd, file});
        if (const NameFault fault = FaultOfOpened(fd, file); fault != NameFault::None)
            return fault;
    }
    // Reached only without a fault; until here the caller's set is untouched.
    held = std::move(opened);
    return NameFault::None;
}
