// The drives as DOS reports them, from the drive map.

#include "platform/dos/drives.h"

#include <sys/statvfs.h>

#include "platform/host/host_drives.h"

DriveCounts CountMappedDrives()
{
    DriveCounts counts;
    // Stops at the first gap, so B: without A: counts as none; the bound keeps C: out.
    while (counts.Floppies < 2 && IsValidDrive(1 + counts.Floppies))
        ++counts.Floppies;
    while (IsValidDrive(FirstHardDrive + counts.HardDrives))
        ++counts.HardDrives;
    return counts;
}

std::int64_t FreeSpace(int drive)
{
    if (drive == 0)
        drive = CurrentDrive();
    if (!IsValidDrive(drive))
        return -1;
    struct statvfs info {};
    if (statvfs(HostPathOf(drive, {}).c_str(), &info) != 0)
        return -1;
    // f_bavail counts units of f_frsize, not f_bsize, and omits blocks reserved for root; widening
    // first avoids a narrower overflow.
    return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}
