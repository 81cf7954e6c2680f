#pragma once
// Choosing a file by walking drives and directories. On entry the path is the
// directory to start in; on return it is the chosen file's full path, or
// empty after Esc.

#include "platform/text/short_text.h"

void BrowseFiles(ShortText& path);
