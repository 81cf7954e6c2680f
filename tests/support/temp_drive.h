#pragma once
// A temporary host directory mapped as drive C:, with the services started
// at its root.

#include <string>

#include "support/temp_host_dir.h"

struct TempDrive : TempHostDir {
    // extraMap: further entries for the drive map, such as "D=/dev".
    explicit TempDrive(const std::string& extraMap = "")
    {
        Start("C=" + root.string() + (extraMap.empty() ? "" : ";" + extraMap));
    }
};
