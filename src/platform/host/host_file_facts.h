#pragma once
// What the batch writer asks of host files: whether two host paths are one
// directory, whether a DOS path names a file yet, and the execute bits of a
// new script.

#include <string>

#include "platform/text/short_text.h"

bool SameDirectoryOnHost(const std::string& a, const std::string& b);

bool HostFileExists(ShortText path);

// Whether the host directory takes new files from this process.
bool HostDirectoryWritable(const std::string& hostPath);

// The execute bits that a new program gets (0777 less the umask), given to
// the file the DOS path names.
void MakeExecutable(ShortText path);
