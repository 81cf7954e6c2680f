/*
 * Passes on the mapped drives' counts, from which the browser builds its drive letters.
 */
#include "browser/drive_count.h"
#include "platform/dos/drives.h"

DriveCounts CountDrives()
{
    return CountMappedDrives();
}
