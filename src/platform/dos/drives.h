#pragma once
// The drives as DOS reports them: free space, and how many floppy and hard
// drives are there. Drive numbers: 0 = current, 1 = A:, 2 = B:, ...

#include <cstdint>

// Free bytes on a drive; -1 for an invalid drive.
std::int64_t FreeSpace(int drive);

// The mapped drives: letters from A: in a row, and from C: up to the first gap.
struct DriveCounts {
    int Floppies = 0;
    int HardDrives = 0;
};
DriveCounts CountMappedDrives();
