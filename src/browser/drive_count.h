#pragma once
// The drives the browser offers: floppies lettered from A:, and further
// drives lettered from C: up to the first letter that is not a drive.

#include "platform/dos/drives.h"

// On the PC the floppy count comes from the BIOS equipment list and the
// hard drives from probing C:, D:, ... with FreeSpace. On this host both come
// from the drive map: the floppies are the mapped letters from A: in a row,
// the hard drives the mapped letters from C: up to the first gap.
DriveCounts CountDrives();
