// Text files opened for reading and created for writing, by DOS path.

#include "platform/dos/text_files.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/dos/errors.h"
#include "platform/dos/text_file_access.h"
#include "platform/dos/io_failure.h"
#include "platform/dos_rules/paths.h"
#include "platform/host/host_file_open.h"
#include "platform/host/host_text_file.h"
#include "platform/host/path_failure.h"

namespace {

// Hands the file to the host's descriptor fd for the given use, replacing a
// file that was open before, which is closed as CloseText closes it.
void AttachHostFile(TextFile& file, int fd, TextUse use, FileBeside beside = {})
{
    if (file.host && file.host->use != TextUse::StandardOutput && file.host->fd >= 0)
        FinishHostFile(*file.host);
    auto host = std::make_shared<HostTextFile>();
    host->fd = fd;
    host->use = use;
    host->beside = std::move(beside);
    file.host = host;
}

} // namespace

// Only the first 79 characters of the name count, as on DOS.
void OpenText(TextFile& file, ShortText name, IoMode mode, Site loc)
{
    int fd = -1;
    const ShortText path = Left(name, LongestPath);
    errno = 0;
    const int error = OpenHostFile(path.View(), fd);
    if (error != 0)
        NotePathFailure(path.View(), error, errno);
    AttachHostFile(file, fd, TextUse::Reading);
    file.host->dosPath = path.View();
    ReportIo(mode, error, loc);
}

void OpenHostText(TextFile& file, const std::string& hostPath, IoMode mode, Site loc)
{
    int fd = -1;
    errno = 0;
    const int error = OpenHostFileAt(hostPath, fd);
    if (error != 0)
        NoteHostPathFailure(hostPath, errno);
    AttachHostFile(file, fd, TextUse::Reading);
    file.host->dosPath = hostPath;
    ReportIo(mode, error, loc);
}

FileIdentity IdentityOf(TextFile& file, Site loc)
{
    struct stat status {};
    if (fstat(OpenFor(file.host, TextUse::Reading, loc).fd, &status) != 0)
        return {};
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

void CreateText(TextFile& file, ShortText name, IoMode mode, Site loc)
{
    int fd = -1;
    FileBeside beside;
    errno = 0;
    const int error = CreateHostFile(name.View(), fd, beside);
    if (error != 0)
        NotePathFailure(name.View(), error, errno);
    AttachHostFile(file, fd, TextUse::Writing, std::move(beside));
    file.host->dosPath = name.View();
    ReportIo(mode, error, loc);
}
