#pragma once
// The size of an archive's directory, where its format states it, looked at
// before the archive reader is given the file: a small zip or 7z can state
// a directory of millions of members, which the reader would build in
// memory at once.

#include <cstdint>

// Whether the archive in the open file fd states a directory of at most
// limit bytes, or states none that is known here (other formats are read
// member by member). False for a zip or 7z that states a larger one, or
// whose directory cannot be made out.
bool ArchiveDirectoryFits(int fd, std::int64_t limit);
