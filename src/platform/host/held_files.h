#pragma once
// The files of a confirmed hatch, opened and checked again at the moment of
// confirmation and held open from then on: what the batch file sends is the
// file behind these descriptors, whatever happens to the names meanwhile.

#include <vector>

#include "platform/host/file_check.h"

struct HeldFile {
    int fd = -1;
    CheckedFile checked;
};

// Closes its descriptors when it goes out of scope.
struct HeldFiles {
    std::vector<HeldFile> files;

    HeldFiles() = default;
    HeldFiles(HeldFiles&& other) noexcept;
    HeldFiles& operator=(HeldFiles&& other) noexcept;
    HeldFiles(const HeldFiles&) = delete;
    HeldFiles& operator=(const HeldFiles&) = delete;
    ~HeldFiles();
};

// Opens each file as it was checked and holds it when it is still a
// regular file of the drives, links followed, and the very file (device
// and inode) that was checked; else the fault of the first one that is not
// (Replaced for another file under the same name), and nothing is held.
NameFault HoldCheckedFiles(const std::vector<CheckedFile>& checked, HeldFiles& held);
