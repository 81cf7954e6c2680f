// The current drive and each drive's current directory.

#include "platform/dos/directories.h"

#include "platform/dos/errors.h"
#include "platform/dos/io_failure.h"
#include "platform/host/host_drives.h"
#include "platform/host/host_paths.h"
#include "platform/host/path_failure.h"

#include <cerrno>

namespace {

// The path limits keep a file path that the system accepts whole through
// the name splitting and into the batch file. A change of directory names no
// file for a batch line, and the directory GetCurrentDir reports must always
// be one to change back to, however deep it lies: so it is only resolved.
int ChangeTo(std::string_view text)
{
    if (text.empty())
        return 0;
    const DosPath path = ParseDosPath(text);
    DosPathWalk walk = WalkDosPath(path, path.components.size(), WalkRule::StopWithError);
    if (walk.error != 0)
        return walk.error;
    HostDrive& drive = DriveAt(path.drive);
    const int formerDrive = CurrentDrive();
    std::vector<HostEntry> former = std::move(drive.current);
    drive.current = std::move(walk.steps);
    if (SelectDrive(path.drive))
        return 0;
    drive.current = std::move(former);
    SelectDrive(formerDrive);
    return ErrPathNotFound;
}

} // namespace

ShortText GetCurrentDir()
{
    return ShortText(DosPathOfSteps(CurrentDrive(), DriveAt(CurrentDrive()).current));
}

void ChangeDir(ShortText path, IoMode mode, Site loc)
{
    errno = 0;
    const int error = ChangeTo(path.View());
    if (error != 0)
        NotePathFailure(path.View(), error, errno);
    ReportIo(mode, error, loc);
}
