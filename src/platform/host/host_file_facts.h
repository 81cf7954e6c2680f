#pragma once
// What the batch writer and the host browser ask of host files: whether two
// host paths are one directory, whether a DOS path names a file yet, the
// execute bits of a new script, and what a listed entry is.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/text/short_text.h"

bool SameDirectoryOnHost(const std::string& a, const std::string& b);

bool HostFileExists(ShortText path);

// 0 when a file of the DOS path could be created now, its directory there
// and taking new files from this process; else the DOS error number the
// creation would meet (3: no such directory, 5: access denied).
int CreationError(ShortText path);

// The mode that a new program gets (0755 less the umask), given to the file
// the DOS path names.
void MakeExecutable(ShortText path);

// What a host path names, links followed: a directory, or a file of its
// size; nothing for a link to nothing.
struct HostPathFacts {
    bool directory = false;
    std::int64_t size = 0;
};
std::optional<HostPathFacts> FactsOfHostPath(const std::string& hostPath);
