#pragma once
// The drive map: which host directory each DOS drive letter stands for, and
// the current directory that each drive keeps, as on DOS.

#include <string>
#include <vector>

#include "platform/host/host_directories.h"

constexpr int FirstHardDrive = 3;   // C:
constexpr int LastDrive = 26;       // Z:

struct HostDrive {
    bool valid = false;               // mapped to a directory that exists
    std::string root;                 // the host directory, without a trailing "/"
    std::vector<HostEntry> current;   // the current directory below the root
};

// Reads KELMOPAD_DRIVES (without it, C: is the host root) and finds the
// start drive. Empty, or for a malformed entry the "(!) " line that names it.
std::string StartDriveMap();

// Whether KELMOPAD_DRIVES is set at all.
bool DriveMapGiven();

// The entries of KELMOPAD_DRIVES, as written, whose directory does not exist.
const std::vector<std::string>& MissingDriveEntries();

// Drives are numbered 1 = A: to 26 = Z:.
HostDrive& DriveAt(int drive);
int CurrentDrive();
bool IsValidDrive(int drive);

// The drive number of a letter (either case), 0 for anything else.
int DriveOfLetter(char letter);
char LetterOfDrive(int drive);

// The host path of a drive's root with the given steps below it.
std::string HostPathOf(int drive, const std::vector<HostEntry>& steps);

// The drive whose directory holds a host path as it is written (absolute,
// "." and ".." resolved), the deepest such drive; 0 when none does.
int DriveHolding(const std::string& hostPath);

// Whether a host path, links followed, lies in the directory of a drive.
bool InsideDrives(const std::string& hostPath);

// The DOS path of a drive's root with the given steps below it: the letter,
// ":\" and their DOS names, "\" between them.
std::string DosPathOfSteps(int drive, const std::vector<HostEntry>& steps);

// The DOS path of a host directory (absolute, or from the host's working
// directory) that lies in a drive, the deepest such drive: its letter, ":\"
// and the DOS names of the directories below the drive's root, "\" between
// them, as the DOS environment lists them; empty when no drive holds it.
std::string DosPathOfHostDir(const std::string& hostPath);

// Makes a drive current with its own current directory and lets the host's
// working directory follow; false when the host could not go there.
bool SelectDrive(int drive);
