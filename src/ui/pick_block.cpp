/*
 * Owns the memory of a pick list: slots is the capacity, list.count the rows filled so far, and a
 * non-null list.rows marks ownership.
 */
#include "ui/pick_block.h"

#include "platform/dos/memory.h"

PickBlock::PickBlock(PickBlock&& other) noexcept : list(other.list), slots(other.slots)
{
    // Otherwise both objects would release the same block.
    other.list.rows = nullptr;
}

PickBlock::~PickBlock()
{
    if (list.rows != nullptr)
        ReleaseBlock(list.rows, slots * list.width);
}

PickBlock ReservePickBlock(std::int64_t slots, std::uint16_t width)
{
    PickBlock block;
    block.slots = slots;
    block.list.width = width;
    // Without slots rows stays null, and AddPickRow drops every row.
    if (slots > 0)
        block.list.rows = static_cast<std::uint8_t*>(AllocBlock(slots * width));
    return block;
}

void AddPickRow(PickBlock& block, const ShortText& text)
{
    if (block.list.count >= block.slots)
        return;
    PutRow(block.list, block.list.count, text);
    ++block.list.count;
}
