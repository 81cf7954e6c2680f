/*
 * Takes the run through its stages in a fixed order: settings, memory, screen, form. A stage that
 * fails leaves through an exit that does not return, so a later stage can rely on what the earlier
 * ones put in run.
 */
#include "app/run.h"

#include "app/hatch_form.h"
#include "app/run_exits.h"
#include "app/screen_setup.h"
#include "app/script_templates.h"
#include "config/control_file.h"
#include "platform/dos/directories.h"
#include "platform/dos/memory.h"
#include "platform/dos/start.h"
#include "platform/dos/text_files.h"

namespace {

constexpr std::int64_t MinFreeMemory = 20000;

} // namespace

void RunKelmopad(const ControlSource& source, RunState& run)
{
    PrepareCancelExit();
    StartDosServices();
    // Read before the first exit below, since they change back to this directory.
    run.restore.StartDir = GetCurrentDir();
    WriteLine("");
    WriteLine("(*) Starting Kelmo Shell v3.0beta 12.11.96");
    if (const ControlFileOutcome control = ReadControlFile(run.config, source); control.status != ControlFileStatus::Read)
        ExitControlFile(control, source, run.restore.StartDir);
    if (const ControlFileOutcome templates = CheckScriptTemplates(run.config);
        templates.status != ControlFileStatus::Read)
        ExitControlFile(templates, source, run.restore.StartDir);

    WriteLine("(*) Analising memory resources.");
    // A block of exactly 20000 is enough; 19999 ends the run.
    if (static_cast<std::int32_t>(LargestFreeBlock()) < MinFreeMemory)
        ExitNotEnoughMemory(run.restore.StartDir);

    // Set before the form runs: a confirmed form has its batch file written through this pointer.
    run.batchForm = &FormOfShell(run.config.BatShell);
    SetUpScreen(run.restore, run.config.Sound);
    ExitFor(RunHatchForm(run), run);
}
