#pragma once
// A titled, shadowed window with a highlight bar over a list of short texts.

#include <cstdint>

#include "platform/text/short_text.h"

// count rows of width bytes each (the length byte included), one block.
struct PickList {
    std::int32_t count = 0;   // 32 bits: a table or directory of any size lists in full
    std::uint16_t width = 0;
    std::uint8_t* rows = nullptr;
};

// Slot i (from 0) as a short text; never more than width - 1 characters.
ShortText GetRow(const PickList& list, int i);
// Stores text into slot i, cut to width - 1 characters.
void PutRow(PickList& list, int i, const ShortText& text);

struct ListBoxAttrs {
    std::uint8_t title, body, shadow, highlight, chosen;
};

// Shows the list and lets the user choose; result gets the whole text of the
// chosen row (however much of it the window shows), or the empty text on Esc.
void ListBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, PickList list,
             ShortText title, ShortText& result, ListBoxAttrs attrs);

// The item (from 1) on which the last list box closed.
std::int32_t ListBoxItem();
