#pragma once
// Choosing a file by walking drives and directories. On entry the path is the
// directory to start in; on return it is the chosen file's full path, or
// empty after Esc. A chosen file row always ends the walk: the fault says
// why the file cannot be taken as it was listed, if it cannot.

#include <cstdint>
#include <string>

#include "platform/host/dos_names.h"
#include "platform/text/short_text.h"

// How a call ended: Done with a file chosen or after Esc, as the path says,
// the fault telling why a chosen row cannot be taken as it was listed; or
// on a drive row whose drive could not be entered (its directory gone or
// unreadable), the path then the directory listed last, for the caller to
// tell the user and browse on from there.
enum class BrowseStop : std::uint8_t { Done, DriveUnusable };

struct BrowseEnd {
    BrowseStop stop = BrowseStop::Done;
    NameFault fault = NameFault::None;
    ShortText drive;   // of DriveUnusable: the drive, as "D:"
};

// Over the DOS names of the drives, as the DOS environment lists them.
// A chosen file row changes back to the start directory, from which the
// form's paths are read.
BrowseEnd BrowseFiles(ShortText& path, const ShortText& startDir);
BrowseEnd BrowseDosFiles(std::string& path, const ShortText& startDir);

// Over the host names of the drives' directories, for the host's own shell:
// the path is a host path, each row one host entry, and a drive row opens
// the drive's directory.
BrowseEnd BrowseHostFiles(std::string& path);
