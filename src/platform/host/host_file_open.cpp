// Host files opened for reading and created for writing by their DOS paths.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_rules/error_numbers.h"
#include "platform/dos_rules/names.h"
#include "platform/host/host_drives.h"
#include "platform/host/host_errors.h"
#include "platform/host/host_file_open.h"
#include "platform/host/host_paths.h"
#include "platform/text/code_page_866.h"

namespace {

// The host path of the place's existing entry, left empty when there is
// none. A directory that cannot be read tells nothing about its entries, so
// its error stands: neither "not found" nor a new entry beside an unseen one.
int ExistingEntry(const FilePlace& place, std::string& host)
{
    host.clear();
    const auto listing = ListingOf(HostPathOf(place.drive, place.steps));
    if (listing->error != 0)
        return listing->error;
    const HostEntry* entry = FindEntry(*listing, place.name);
    if (entry == nullptr)
        return 0;
    std::vector<HostEntry> steps = place.steps;
    steps.push_back(*entry);
    host = HostPathOf(place.drive, steps);
    return 0;
}

// A new name is taken as written, but DOS never writes wildcards or control
// characters into one.
bool CanBeCreated(const std::string& name)
{
    for (char c : name)
        if (c == '*' || c == '?' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

// A FIFO, a device or a socket would block the open or the reads, or never
// end; a text or an archive is read only from a regular file. The open
// itself does not wait for a FIFO's writer.
bool IsRegularFile(int fd)
{
    struct stat status {};
    return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Opened without waiting; its reads and writes wait as usual.
void WaitingReads(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
}

int OpenError(int hostErrno)
{
    const int error = DosErrorForErrno(hostErrno, ErrAccessDenied);
    return error == ErrWriteFailed ? ErrAccessDenied : error;
}

// The host path of the file to read.
int PathToRead(std::string_view text, std::string& host)
{
    FilePlace place;
    if (const int error = LocateFile(text, place))
        return error;
    if (place.name.empty())
        return ErrFileNotFound;
    if (IsDotName(place.name))
        return ErrAccessDenied;
    if (const int error = ExistingEntry(place, host))
        return error;
    if (host.empty())
        return ErrFileNotFound;
    return IsHostDirectory(host) ? ErrAccessDenied : 0;
}

// The host path of the file to write: its existing entry, or a new one of
// the name as written.
int PathToCreate(std::string_view text, std::string& host)
{
    FilePlace place;
    if (const int error = LocateFile(text, place))
        return error;
    if (place.name.empty() || !CanBeCreated(place.name))
        return ErrPathNotFound;
    if (IsDotName(place.name))
        return ErrAccessDenied;
    if (const int error = ExistingEntry(place, host))
        return error;
    if (host.empty()) {
        std::vector<HostEntry> steps = place.steps;
        steps.push_back({CodePageToUtf8(place.name), place.name});
        host = HostPathOf(place.drive, steps);
    }
    return IsHostDirectory(host) ? ErrAccessDenied : 0;
}

} // namespace

int OpenHostFile(std::string_view text, int& fd)
{
    std::string host;
    if (const int error = PathToRead(text, host))
        return error;
    return OpenHostFileAt(host, fd);
}

int OpenHostFileAt(const std::string& host, int& fd)
{
    fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return OpenError(errno);
    if (!IsRegularFile(fd)) {
        close(fd);
        fd = -1;
        return ErrAccessDenied;
    }
    WaitingReads(fd);
    return 0;
}

int CreateHostFile(std::string_view text, int& fd, FileBeside& beside)
{
    std::string host;
    if (const int error = PathToCreate(text, host))
        return error;
    if (const int hostErrno = OpenBeside(host, fd, beside))
        return OpenError(hostErrno);
    if (fd >= 0)
        return 0;
    // Written in place: nothing is cut before the new bytes are written
    // over the old ones, and a FIFO without a reader is an error, not a wait.
    fd = open(host.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return OpenError(errno);
    WaitingReads(fd);
    return 0;
}
