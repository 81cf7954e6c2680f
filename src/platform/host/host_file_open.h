#pragma once
// Opening an existing file for reading by its DOS path, for the platform's
// own readers.

#include <string_view>

// 0 and a host descriptor open for reading, else the DOS error number (5
// for an entry that is no regular file); the pending error is left alone.
int OpenHostFile(std::string_view dosPath, int& fd);
