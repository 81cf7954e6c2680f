#include "ui/pick_block.h"

#include "platform/dos/memory.h"

PickBlock ReservePickBlock(std::int64_t slots, std::uint16_t width)
{
    PickBlock block;
    block.slots = slots;
    block.list.width = width;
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

void ReleasePickBlock(PickBlock& block)
{
    if (block.list.rows != nullptr)
        ReleaseBlock(block.list.rows, block.slots * block.list.width);
    block.list.rows = nullptr;
}
