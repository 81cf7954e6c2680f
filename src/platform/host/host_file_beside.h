#pragma once
// A file written beside the one it replaces: under a temporary name in the
// same directory, renamed over the old file (or to its new name) only when
// it is complete, so that a run that ends half-way leaves the old file as
// it was. The new file takes the old one's permissions; a new name gets the
// usual ones for a new file.

#include <string>

struct FileBeside {
    std::string temporary;   // empty: the file is written in place
    std::string target;
};

// Opens the temporary file for the host path, locked while it is written,
// and removes the temporary files of that path that killed runs left.
// Returns 0, or the host's errno when the existing file could not be written
// at all (as writing it in place would fail). fd stays -1 when the file is
// to be written in place: it is no plain file, it has other links, or no
// temporary file can be made.
int OpenBeside(const std::string& hostPath, int& fd, FileBeside& beside);

// Renames the finished file into place; false (and the temporary file
// removed) when that fails.
bool PutInPlace(FileBeside& beside);
// Removes the temporary file of a file that was not finished.
void DropBeside(FileBeside& beside);
