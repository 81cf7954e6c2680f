#pragma once
// Choosing a file by walking drives and directories. On entry the path is the
// directory to start in; on return it is the chosen file's full path, or
// empty after Esc.

#include "platform/text/short_text.h"

// How a call ended: with a file chosen or Esc, as path says; or on a drive
// row whose drive could not be entered (its directory gone or unreadable):
// path is then that drive, "D:", and the process stays in the directory
// listed last, for the caller to tell the user and browse on from there.
enum class BrowseEnd { Done, DriveUnusable };

BrowseEnd BrowseFiles(ShortText& path);
