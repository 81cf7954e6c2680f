#pragma once
// One file of an archive read into memory: zip, rar, 7z, lha/lzh, tar and
// compressed tars, through libarchive. Nothing is written, nothing is
// printed and no outside program is started.

#include <cstddef>
#include <string>

#include "platform/text/short_text.h"

// True and the member's bytes when the file at the DOS path archivePath is
// an archive that holds, at its top level, a regular file named memberName
// (ASCII letters matched case-blind) of at most limit bytes. False for every
// other file: no archive, a damaged or encrypted one, no such member or a
// larger one, or an archive that would take longer to search than a form
// may wait: one that states a directory too large to take in, holds too
// many members before it, or costs too many bytes or too much time.
bool ReadArchiveMember(const ShortText& archivePath, const ShortText& memberName, std::size_t limit,
                       std::string& bytes);

// The same for the file at a host path.
bool ReadHostArchiveMember(const std::string& hostPath, const ShortText& memberName, std::size_t limit,
                           std::string& bytes);
