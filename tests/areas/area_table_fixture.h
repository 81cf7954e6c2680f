#pragma once
// A temporary drive C: holding an area table, with the run's globals set as
// they stand while the hatch form is on the screen.

#include <filesystem>
#include <string>

#include "platform/console/console.h"
#include "platform/console/scripted_console.h"
#include "support/end_status.h"
#include "support/open_descriptors.h"
#include "support/temp_drive.h"
#include "ui/frames.h"
#include "ui/shell_state.h"

// The table as the readers are given it.
inline const ShortText TablePath = "C:\\KELMO.TBL";

// The start directory is C:\START, as the run's would be.
struct AreaTableDrive : TempDrive {
    explicit AreaTableDrive(const std::string& table)
    {
        MakeDir("START");
        WriteTable(table);
        Shell = {};
        Shell.StartDir = "C:\\START";
        ResetScriptedConsole();
    }

    void WriteTable(const std::string& table) const { WriteFile("KELMO.TBL", table); }
};

// Saves the whole page as the run's set-up does, with the shell font loaded
// and the cursor put away from where it was.
inline void SetUpFormScreen(CursorPos saved)
{
    Shell.SavedCursor = saved;
    Shell.ScreenSave = {0, 0, 80, 25};
    SaveRegion(Shell.ScreenSave);
    LoadShellFont();
    SetCursorPos(0, 0);
}
