#pragma once
// The description that an archive carries in its FILE_ID.DIZ, made into the
// one line of the description field.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/short_text.h"

constexpr int DescriptionLength = 74;     // what the field, columns 2 to 76, takes
constexpr std::size_t DizLimit = 4096;    // a larger FILE_ID.DIZ is not a description

// The lines of a FILE_ID.DIZ trimmed, the empty ones dropped, the rest
// joined by one blank, runs of blanks made one and the whole cut to the
// field. The bytes stay in the code page; the text ends at a code 26, as a
// DOS text file does.
ShortText DizDescription(std::string_view diz);

// The description from the FILE_ID.DIZ of the archive at filePath; empty when
// the file is no archive that holds one.
ShortText ArchiveDescription(const ShortText& filePath);
// The same for the archive at a host path.
ShortText HostArchiveDescription(const std::string& hostFile);
