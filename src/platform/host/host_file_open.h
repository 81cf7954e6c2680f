#pragma once
// Host files by their DOS paths: an existing file opened for reading, and a
// file created for writing.

#include <string>
#include <string_view>

#include "platform/host/host_file_beside.h"

// 0 and a host descriptor open for reading, else the DOS error number (5
// for an entry that is no regular file); the pending error is left alone.
int OpenHostFile(std::string_view dosPath, int& fd);
// The same by the file's host path, absolute or from the host's working
// directory (a control file named on the command line, the files another
// program's configuration names).
int OpenHostFileAt(const std::string& hostPath, int& fd);

// 0 and a host descriptor open for writing, else the DOS error number. A
// file that exists and can be written, or a new one, is written beside its
// place (beside says where it goes); others are written in place when they
// are closed.
int CreateHostFile(std::string_view dosPath, int& fd, FileBeside& beside);
