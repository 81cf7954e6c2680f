#pragma once
// The directory of kelmopad's own beside the batch file (HATCH.KPD beside
// HATCH.BAT), where the confirmed files wait for the batch file: each hatch
// puts hard links of the files it holds open (copies where no link can be
// made) into a new numbered directory there, and the batch lines copy them
// from it, so that what the batch file sends is the confirmed file whatever
// later happens to the names of its own directory. The directory of the
// batch file before stays until the new batch file has taken its place.

#include <cstdint>
#include <string>

#include "platform/host/held_files.h"
#include "platform/text/short_text.h"

struct LinkDirectory {
    ShortText dosDir;        // the DOS path of this hatch's directory, with its closing "\"
    std::string hostDir;     // its host path, with its closing "/"
    int holderFd = -1;       // the directory of all hatches, locked while they change
    std::string generation;  // the name of this hatch's directory there
    bool kept = false;

    LinkDirectory() = default;
    LinkDirectory(const LinkDirectory&) = delete;
    LinkDirectory& operator=(const LinkDirectory&) = delete;
    // A directory that was not kept goes with its files; the lock is released.
    ~LinkDirectory();
};

// Makes this hatch's directory beside the batch file (a DOS path) and puts
// every held file in it; 0, or a DOS error number with the failing path
// noted, and nothing made.
int MakeLinks(ShortText batchFile, const HeldFiles& held, LinkNaming naming, LinkDirectory& links);

// The new batch file has taken its place: its directory stays, and those
// of the batch files before go.
void KeepLinks(LinkDirectory& links);
