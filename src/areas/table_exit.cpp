/*
 * Restores the saved screen before printing, since a later restore would cover the message;
 * SetUpScreen must have filled Shell's saved screen and cursor by then.
 */
#include "areas/table_exit.h"

#include "config/shell_config.h"
#include "platform/dos/directories.h"
#include "platform/dos/errors.h"
#include "platform/dos/text_files.h"
#include "ui/screen_restore.h"
#include "ui/shell_state.h"

void ExitTableNotOpened(const ShortText& opening)
{
    RestoreScreen(Shell.ScreenSave, Shell.SavedCursor, RestoreOrder::FontLast);
    WriteText(Output, opening);
    WriteText(Output, Config.TableFile);
    WriteLine(" !");
    ChangeDir(Shell.StartDir);
    ExitOnPath(Config.TableFile, 1);
}
