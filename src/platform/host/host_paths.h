#pragma once
// DOS path texts on the host: the drive and the components, and the walk
// through host directories by DOS names.

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host_directories.h"

bool IsSeparator(char c);

struct DosPath {
    int drive = 0;                        // 1 = A:, ...; the current drive filled in
    bool absolute = false;                // begins at the drive's root
    std::vector<std::string> components;  // without empty ones
    bool endsInSeparator = false;
};

// 0 and the path taken apart, or 15 for a drive letter that is not valid.
int ParseDosPath(std::string_view text, DosPath& path);

// The part after the drive taken apart: root, components, last separator.
// A colon here belongs to a component; the drive was taken off before.
void ParseComponents(std::string_view text, DosPath& path);

// Walks from the root or the drive's current directory through the given
// components, each of which must be a directory: 0 and the steps, else 3,
// or the error of a directory on the way that the host could not read.
int WalkDirectories(const DosPath& path, std::size_t count, std::vector<HostEntry>& steps);

// A file path taken apart: the directory it lies in, walked, and its last
// component as typed (empty when the text ends in a separator). 0, or 3 for
// a path past the DOS path limits, else the error of ParseDosPath or
// WalkDirectories.
struct FilePlace {
    int drive = 0;
    std::vector<HostEntry> steps;
    std::string name;
};
int LocateFile(std::string_view text, FilePlace& place);
