#pragma once
// The entry of a host file by its host path, as a directory search gives it.

#include <string>

#include "platform/dos/directory_search.h"

// True and the entry's size and packed time (its name left empty); false when
// nothing is there.
bool HostFileEntry(const std::string& hostPath, DirEntry& entry);
