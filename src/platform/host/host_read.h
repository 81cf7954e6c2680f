#pragma once
// Reading a host file for the platform's readers of long files: the area
// table, the control file and archives.

#include <cstddef>

#include <sys/types.h>

// read(2), with a pending cancel answered first, since a long file is read
// in many pieces. An interrupted read is tried again only a few times: with
// the cancel signals held off, a file system that answers every read so is
// failing, and is given up instead of being asked for good. -1 and errno as
// read sets it when it fails.
ssize_t ReadHost(int fd, void* bytes, std::size_t count);
