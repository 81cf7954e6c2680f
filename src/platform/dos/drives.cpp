// The drives as DOS reports them, from the drive map.

#include "platform/dos/drives.h"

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
