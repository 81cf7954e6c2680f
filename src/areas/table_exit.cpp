#include "areas/table_exit.h"

#include "app/form_state.h"
#include "platform/dos.h"
#include "ui/screen_restore.h"

void ExitTableNotOpened(const ShortText& line)
{
    RestoreScreen(Form.ScreenSave, Form.SavedCursor, RestoreOrder::FontLast);
    WriteLine(line);
    ChangeDir(Form.StartDir);
    ExitProgram(1);
}
