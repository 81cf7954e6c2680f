#pragma once
// Choosing a file by walking drives and directories. On entry the path is the
// directory to start in; on return it is the chosen file's full path, or
// empty after Esc. A chosen file row always ends the walk: the fault says
// why the file cannot be taken as it was listed, if it cannot.

#include <string>

#include "platform/host/dos_names.h"
#include "platform/text/short_text.h"

// Over the DOS names of the drives, as the DOS environment lists them.
NameFault BrowseFiles(ShortText& path);
NameFault BrowseDosFiles(std::string& path);

// Over the host names of the drives' directories, for the host's own shell:
// the path is a host path, each row one host entry, and a drive row opens
// the drive's directory.
NameFault BrowseHostFiles(std::string& path);
