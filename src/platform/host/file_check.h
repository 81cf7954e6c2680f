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

// Under which of its names a checked file goes out, waits for the batch
// file and arrives in the echo: the DOS name it has in its own directory
// (a DOS batch file), or its host name (a script).
enum class LinkNaming : std::uint8_t { DosNames, HostNames };

struct CheckedPath {
    NameFault fault = NameFault::None;
    ShortText dosPath;
    std::string hostPath;             // of a file or a directory; of a pattern, empty
    std::vector<CheckedFile> files;   // every file a file path or a pattern names
};

// Where a file's path comes from: typed, where a name that two host entries
// answer to (one's DOS name, the other's host spelling) leaves it open which
// is meant; or chosen in the browser, whose row names one entry.
enum class NameSource : std::uint8_t { Typed, Chosen };

// A file, or a wildcard pattern whose directory is expanded and kept as
// typed otherwise: every file it names must be a regular file of the
// drives and less than 4 GiB, which the DOS environment cannot copy whole;
// a typed name must be one that a single entry answers to, and a pattern
// must select at least one file and no directory.
CheckedPath CheckFilePath(ShortText path, NameSource source = NameSource::Typed);

// A directory to copy into: an absolute DOS path of a mapped drive that
// names an existing directory, short enough to hold a file name below it.
CheckedPath CheckDirectoryPath(ShortText path);

// The same for the host's own shell, which is given host paths and needs
// none of the DOS environment's names to hold; the path may also be an
// absolute host path in a drive's directory, found case-blind where its
// spelling is not the host's (the area table gives it upper-cased).
CheckedPath CheckHostDirectory(ShortText path);

// A host directory by its host path as the host spells it (absolute, or
// relative to the current directory; bytes taken as they are, no case
// sought), in a drive's directory by its path or once links are followed.
CheckedPath CheckNamedHostDirectory(const std::string& path);

// A file for the host's own shell by its host path: absolute, or relative to
// the current directory; "." and ".." are taken by their text and "~" is a
// name. It must be a regular file, links followed, and it and every
// directory on its way must lie in the drives' directories. The host path
// comes back in its plain form.
CheckedPath CheckHostFile(const std::string& path);

// The plain absolute form of a host path (relative to the current
// directory) when it names a directory; else empty.
std::string HostDirectory(const std::string& path);

// Whether two DOS paths of directories stand for the same host directory,
// however they are spelt, whatever drive and links lead there.
bool SameHostDirectory(ShortText a, ShortText b);
