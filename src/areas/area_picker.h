#pragma once
// Lists the echo names of the area table in a list box titled "ECHO" and
// puts the chosen one into the echo name, whole even where its row is cut;
// Esc empties it.

#include "platform/text/short_text.h"

void PickArea(ShortText& echoName);
