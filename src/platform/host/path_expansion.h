#pragma once
// The expansion of a DOS path to its full form: the path walked through the
// host directories by DOS names as far as they hold it, the rest as text.

#include "platform/text/short_text.h"

// Absolute path from the drive's current directory, "." and ".." resolved,
// a to z upper-cased, a bare drive given a backslash.
ShortText ExpandPath(ShortText path);
