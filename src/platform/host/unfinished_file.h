#pragma once
// The one file being written beside the file it is to replace. Until it is
// renamed into place it is noted here, so that a run that ends before that
// (an I/O stop, a signal) removes it and leaves the old file as it was.

#include <string>

// False when the path is too long to be kept; the caller then writes in place.
bool NoteUnfinishedFile(const std::string& hostPath);
void ForgetUnfinishedFile();

// The one directory of files that waits for a batch file not yet in place
// (platform/host/link_directory.h): an end of the run before that removes
// it with its files, and the directory above it when that is left empty.
bool NoteUnfinishedDirectory(const std::string& hostPath);
void ForgetUnfinishedDirectory();

// Removes the noted file and directory, if any. Safe inside a signal handler.
void RemoveUnfinishedFile();
