#pragma once
// The block of row slots behind a pick list: reserved with AllocBlock for
// the rows counted beforehand, filled row by row, released after the list
// box has closed.

#include <cstdint>

#include "ui/list_box.h"

struct PickBlock {
    PickList list;
    std::int64_t slots = 0;   // rows reserved; never cut to 16 bits
};

PickBlock ReservePickBlock(std::int64_t slots, std::uint16_t width);

// Adds a row; a row for which no slot is left (the table or directory grew
// since it was counted) is dropped.
void AddPickRow(PickBlock& block, const ShortText& text);

void ReleasePickBlock(PickBlock& block);
