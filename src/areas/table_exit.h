#pragma once
// The end of the run when the area table cannot be opened while the form is
// on the screen.

#include "platform/text/short_text.h"

// Puts the screen back (font last), prints the opening words, the table's
// path and " !" as one line, changes back to the start directory and ends
// the run with status 1. The pieces are written one after the other, so a
// long path is never cut.
[[noreturn]] void ExitTableNotOpened(const ShortText& opening);

// "(!) Can`t open": the grave accent stands where English has an apostrophe.
inline const ShortText CannotOpen = "(!) Can`t open";
