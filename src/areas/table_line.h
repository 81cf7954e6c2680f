#pragma once
// A line of the area table as its two readers see it.

#include "platform/short_text.h"

// The line upper-cased and trimmed: the form in which both the lookup and
// the picker look at a line.
ShortText CleanTableLine(ShortText line);

struct TableLine {
    ShortText keyword;   // up to the first space, cut before its first ";"
    ShortText value;     // the rest of the line behind the keyword, trimmed
};

// Only the space ends a keyword: a tab stays part of it.
TableLine SplitTableLine(ShortText line);
