#pragma once
// DOS path texts on the host: the drive prefix and the components, and the
// one walk of a DOS path through the host directories by DOS names.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/dos_names.h"
#include "platform/host/host_directories.h"

struct DosPath {
    int drive = 0;                        // 1 = A:, ...; the current drive filled in; 0 for a prefix of no letter
    bool namesDrive = false;              // the text begins with a drive prefix
    bool absolute = false;                // begins at the drive's root
    std::vector<std::string> components;  // without empty ones
    bool endsInSeparator = false;
};

// A DOS path's text taken apart. A character and a colon at its start name
// its drive, valid or not (0 for a character that is no letter); without
// them it lies on the current drive.
DosPath ParseDosPath(std::string_view text);

// The text after a drive prefix taken apart, on the given drive. A colon
// here belongs to a component.
DosPath PathOnDrive(int drive, std::string_view text);

// What the callers of the walk differ in: where it starts, what it asks of
// each entry, and what a component it cannot take does.
enum class WalkRule : std::uint8_t {
    StopWithError,  // the DOS services: each component a directory, else a DOS error number
    DosFaults,      // the check of the DOS form: each component a directory that the DOS
                    // environment reaches by its name, else its fault; the drive's current
                    // directory walked again from the root; the end in the drives
    ShellFaults,    // the same for the host's own shell, where the names' faults do not count
    StopQuietly,    // where a path leads: its entries, files too, as far as they exist
    GoOnAsText,     // the expansion: past the entries that exist, the rest as text
};

// What a walk reached and why it stopped.
struct DosPathWalk {
    int drive = 0;
    std::vector<HostEntry> steps;     // below the drive's root; of GoOnAsText, past the host, text
                                      // steps with their DOS name alone
    std::size_t taken = 0;            // the components taken
    int error = 0;                    // 0 when it took them all, else the DOS error number
    NameFault fault = NameFault::None;   // the same as a fault of the path; of the fault rules
                                         // also OutsideDrives for an end outside the drives
};

// Walks the first count components of the path by the rule: from the
// drive's root, or from its current directory for a relative path.
DosPathWalk WalkDosPath(const DosPath& path, std::size_t count, WalkRule rule);

// A file path taken apart: the directory it lies in, walked, and its last
// component as typed (empty when the text ends in a separator). 0, or 3 for
// a path past the DOS path limits, else the error of the walk.
struct FilePlace {
    int drive = 0;
    std::vector<HostEntry> steps;
    std::string name;
};
int LocateFile(std::string_view text, FilePlace& place);
