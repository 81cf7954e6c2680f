#pragma once
// The block of row slots behind a pick list: reserved with AllocBlock for
// the rows counted beforehand, filled row by row, and released through
// ReleaseBlock when it goes out of scope, however its owner leaves.

#include <cstdint>

#include "ui/list_box.h"

struct PickBlock {
    PickList list;
    std::int64_t slots = 0;   // rows reserved; never cut to 16 bits

    PickBlock() = default;
    PickBlock(PickBlock&& other) noexcept;
    PickBlock& operator=(PickBlock&&) = delete;
    PickBlock(const PickBlock&) = delete;
    ~PickBlock();
};

PickBlock ReservePickBlock(std::int64_t slots, std::uint16_t width);

// Adds a row; a row for which no slot is left (the table or directory grew
// since it was counted) is dropped.
void AddPickRow(PickBlock& block, const ShortText& text);
