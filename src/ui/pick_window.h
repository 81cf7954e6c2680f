#pragma once
// A list box over the form: the cells under its window and shadow are
// saved first and come back when it closes, and no cursor shows meanwhile.

#include "ui/list_box.h"

void PickFromList(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, const PickList& list,
                  const ShortText& title, ShortText& result, ListBoxAttrs attrs);
