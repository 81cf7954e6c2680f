#pragma once
// What the DOS environment that runs the batch file, on the same host
// directories, makes of a path: NameFault::None and the path in its full DOS
// form (drive, directories from the root in their DOS names, "\" between
// them, "." and ".." resolved) when it reaches exactly the entries the path
// names here; else the fault of the first component that it might not.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/dos_names.h"
#include "platform/text/short_text.h"

// One file that a checked path names, as it was when checked: the batch
// file goes out with this very file or not at all.
struct CheckedFile {
    std::string hostPath;
    std::string dosName;    // in its directory, code page bytes
    std::string hostName;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

struct CheckedPath {
    NameFault fault = NameFault::None;
    ShortText dosPath;
    std::string hostPath;             // of a file or a directory; of a pattern, empty
    std::vector<CheckedFile> files;   // every file a file path or a pattern names
};

// A file, or a wildcard pattern whose directory is expanded and kept as
// typed otherwise: every file it names must be a regular file of the
// drives, and a pattern must select at least one and no directory.
CheckedPath CheckFilePath(ShortText path);

// Who runs the batch file that a path is checked for: the DOS environment,
// or the host's own shell, which is given host paths and needs none of the
// DOS environment's names to hold.
enum class PathReader : std::uint8_t { DosBatch, HostShell };

// A directory to copy into: an absolute DOS path of a mapped drive that
// names an existing directory, short enough to hold a file name below it.
CheckedPath CheckDirectoryPath(ShortText path, PathReader reader = PathReader::DosBatch);

// A file for the host's own shell: one regular file of the drives, found
// by the DOS names of its path or by its host spelling; a name that two
// entries answer to is Ambiguous, a pattern is none.
CheckedPath CheckHostFilePath(ShortText path);

// Whether a host path, links followed, lies in the directory of a drive.
bool InsideDrives(const std::string& hostPath);

// Whether two DOS paths of directories stand for the same host directory,
// however they are spelt, whatever drive and links lead there.
bool SameHostDirectory(ShortText a, ShortText b);
