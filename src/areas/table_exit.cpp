#include "areas/table_exit.h"

#include "app/form_state.h"
#include "config/shell_config.h"
#include "platform/dos.h"
#include "ui/screen_restore.h"

void ExitTableNotOpened(const ShortText& opening)
{
    RestoreScreen(Form.ScreenSave, Form.SavedCursor, RestoreOrder::FontLast);
    WriteText(Output, opening);
    WriteText(Output, Config.TableFile);
    WriteLine(" !");
    ChangeDir(Form.StartDir);
    ExitProgram(1);
}
