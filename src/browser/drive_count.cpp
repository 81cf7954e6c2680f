#include "browser/drive_count.h"

DriveCounts CountDrives()
{
    return CountMappedDrives();
}
