#pragma once
// Reads the lines of a text file in place: each line is a view into the
// block read last, so that a reader of a long file looks at every line
// without copying it. The lines are those of ReadLine.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/dos/errors.h"
#include "platform/dos/text_files.h"

// The next line: up to CR, CR LF, a lone LF, code 26 or the end of the
// file, its first 255 characters. Valid until the next read of the file;
// checked, as ReadLine is.
std::string_view ScanLine(TextFile& file, Site loc = Site::current());

// The same for a file whose lines may be longer: their first `longest`
// characters. A line that holds more is given cut, and the reading stops
// inside it, so that a file of one endless line is not read through.
std::string_view ScanLongLine(TextFile& file, std::size_t longest, bool& cut, Site loc = Site::current());

// A file's byte order mark is told once a run; a new run forgets which were.
void ForgetMarkedFiles();

// Tells a line a reader wants from the lines it passes over.
using WantedLine = bool (*)(std::string_view line);

// The next line that `wanted` takes, each line before it passed over and
// counted in `passed`, for a reader that needs few of a file's lines; none
// at the end of the file, AtEnd then true. The lines are those of ScanLine,
// valid until the next read of the file; checked.
std::optional<std::string_view> ScanWantedLine(TextFile& file, WantedLine wanted, std::int64_t& passed,
                                               Site loc = Site::current());
