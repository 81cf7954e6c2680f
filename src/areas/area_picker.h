#pragma once
// Lists the echo names of the area table in a list box titled "ECHO" and
// puts the chosen one into the echo name, whole even where its row is cut;
// Esc empties it.

#include "areas/table_format.h"
#include "areas/table_outcome.h"
#include "platform/text/short_text.h"

// NotOpened when the table cannot be opened, AreaMissing with its line when
// a record has no "AREA" line, LineUnreadable for a line of a fidoconfig
// file that cannot be read; the list box is not shown then.
TableOutcome PickArea(ShortText& echoName, const ShortText& tablePath, TableFormat format = TableFormat::Kelmo);
