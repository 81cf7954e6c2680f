// The host side of text files: descriptors handed over, buffers written,
// and files finished in their place.

#include "platform/host/host_text_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/host/host_write.h"
#include "platform/host/unfinished_file.h"

namespace {

constexpr char EndOfText = 26;
// How much of an old file's further bytes code 26 covers while a file
// written in place is cut to its length.
constexpr off_t CoverLimit = 64 * 1024;

// Whether the bytes fit under the file-size limit and on the disk before
// the first of them is written.
bool RoomFor(int fd, off_t length)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(length) > limit.rlim_cur) {
        errno = EFBIG;   // as the write itself would fail
        return false;
    }
    const int reserved = fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length);
    return reserved == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

// The whole file over the old one from its first byte, the old bytes beyond
// it covered with code 26 (where DOS ends a text), then the file cut to its
// length: a failure before the first byte leaves the old file whole, and a
// kill before the cut leaves the new lines, ended for DOS.
bool WriteInPlace(HostTextFile& file)
{
    struct stat old {};
    const bool plain = fstat(file.fd, &old) == 0 && S_ISREG(old.st_mode);
    const auto length = static_cast<off_t>(file.buffer.size());
    if (plain && !RoomFor(file.fd, length))
        return false;
    if (plain && old.st_size > length)
        file.buffer.append(static_cast<std::size_t>(std::min(old.st_size - length, CoverLimit)), EndOfText);
    // From here the new lines may stand in the file: what they name stays.
    ForgetUnfinishedDirectory();
    const bool written = WriteAll(file.fd, file.buffer);
    file.buffer.clear();
    if (!plain)
        return written;
    return written && ftruncate(file.fd, length) == 0 && fsync(file.fd) == 0;
}

bool CloseHost(HostTextFile& file)
{
    const bool closed = close(file.fd) == 0;
    file.fd = -1;
    return closed;
}

} // namespace

// A created file that was never closed is dropped: the old file stays.
HostTextFile::~HostTextFile()
{
    if (fd >= 0)
        close(fd);
    DropBeside(beside);
}

bool FlushHostFile(HostTextFile& file)
{
    if (file.use != TextUse::Writing || file.buffer.empty())
        return true;
    const bool written = WriteAll(file.fd, file.buffer);
    file.buffer.clear();
    return written;
}

bool WritesInPlace(const HostTextFile& file)
{
    return file.use == TextUse::Writing && file.beside.temporary.empty();
}

bool FinishHostFile(HostTextFile& file)
{
    if (WritesInPlace(file)) {
        const bool written = WriteInPlace(file);
        return CloseHost(file) && written;
    }
    const bool flushed = FlushHostFile(file);
    if (file.beside.temporary.empty())
        return CloseHost(file) && flushed;
    const bool synced = fsync(file.fd) == 0;
    // Once the new file has its name, what its lines name must stay.
    if (flushed && synced)
        ForgetUnfinishedDirectory();
    const bool placed = flushed && synced && PutInPlace(file.beside);
    DropBeside(file.beside);
    return CloseHost(file) && placed;
}
