#pragma once
// A temporary drive C: holding an area table.

#include <filesystem>
#include <string>

#include "platform/console/console.h"
#include "platform/console/scripted_console.h"
#include "support/end_status.h"
#include "support/open_descriptors.h"
#include "support/temp_drive.h"
#include "ui/frames.h"

// The table as the readers are given it.
inline const ShortText TablePath = "C:\\KELMO.TBL";

struct AreaTableDrive : TempDrive {
    explicit AreaTableDrive(const std::string& table)
    {
        WriteTable(table);
        ResetScriptedConsole();
    }

    void WriteTable(const std::string& table) const { WriteFile("KELMO.TBL", table); }
};
