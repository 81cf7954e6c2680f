// Dynamic memory blocks. Every live block is registered with its size, so a
// release of anything else is an invalid pointer operation rather than a
// damaged heap.

#include <cstdlib>
#include <new>
#include <unordered_map>

#include "platform/dos.h"

namespace {

// No block the system asks for comes near this; measuring stops here so the
// figure fits the signed 32 bits its caller reads.
constexpr std::int64_t ProbeCeiling = std::int64_t{1} << 30;

std::unordered_map<void*, std::int64_t> LiveBlocks;

bool CanObtain(std::int64_t size)
{
    void* probe = std::malloc(static_cast<std::size_t>(size));
    if (probe == nullptr)
        return false;
    std::free(probe);
    return true;
}

} // namespace

// Asks the host for blocks and keeps the largest it grants: under an address
// space limit that is what the process can really have.
std::int64_t LargestFreeBlock()
{
    if (CanObtain(ProbeCeiling))
        return ProbeCeiling;
    std::int64_t granted = 0;
    std::int64_t refused = ProbeCeiling;
    while (refused - granted > 1) {
        const std::int64_t middle = granted + (refused - granted) / 2;
        if (CanObtain(middle))
            granted = middle;
        else
            refused = middle;
    }
    return granted;
}

void* AllocBlock(std::int64_t size)
{
    if (size < 0)
        StopOnIoError(ErrHeapOverflow, Site::current());
    void* block = std::malloc(static_cast<std::size_t>(size > 0 ? size : 1));
    if (block == nullptr)
        StopOnIoError(ErrHeapOverflow, Site::current());
    try {
        LiveBlocks.emplace(block, size);
    } catch (const std::bad_alloc&) {
        std::free(block);
        StopOnIoError(ErrHeapOverflow, Site::current());
    }
    return block;
}

void ReleaseBlock(void* block, std::int64_t size)
{
    const auto live = LiveBlocks.find(block);
    if (live == LiveBlocks.end() || live->second != size)
        StopOnIoError(ErrInvalidPointer, Site::current());
    LiveBlocks.erase(live);
    std::free(block);
}
