#pragma once
// The drives as DOS reports them: how many floppy and hard drives are there.

// The mapped drives: letters from A: in a row, and from C: up to the first
// gap. On the PC the floppy count comes from the BIOS equipment list and the
// hard drives from probing C:, D:, ...; here both come from the drive map.
struct DriveCounts {
    int Floppies = 0;
    int HardDrives = 0;
};
DriveCounts CountMappedDrives();
