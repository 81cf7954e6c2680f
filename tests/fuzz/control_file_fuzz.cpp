// The control file reader on any KELMOPAD.CTL: it either returns complete
// settings (a batch file and all three templates) or ends the run with
// status 1 after an error line, and either way leaves the run in its start
// directory.

#include <cstdint>
#include <string>

#include "config/control_file.h"
#include "fuzz_check.h"
#include "platform/console/scripted_console.h"
#include "platform/dos/directories.h"
#include "support/temp_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TempDrive drive;
    static const bool made = (drive.MakeDir("WORK"), drive.MakeDir("FIDO"), true);
    (void)made;
    drive.WriteFile("WORK/KELMOPAD.CTL", std::string(BytesOf(data, size)));
    ChangeDir("C:\\WORK");
    ResetScriptedConsole();

    ShellConfig config;
    const ControlFileOutcome outcome = ReadControlFile(config);
    Require(GetCurrentDir() == "C:\\WORK", "the reader stays in the directory it reads in");
    if (outcome.status == ControlFileStatus::Read) {
        Require(!config.BatchFile.Empty(), "the settings name a batch file");
        Require(!config.CopyTemplate.Empty() && !config.PutTemplate.Empty() && !config.FixTemplate.Empty(),
                "the settings hold all three templates");
    } else {
        Require(outcome.status == ControlFileStatus::TemplateMissing && !outcome.missingTemplate.Empty(),
                "a control file that is there lacks a template, and says which");
    }
    return 0;
}
