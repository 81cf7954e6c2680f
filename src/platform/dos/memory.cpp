// Dynamic memory blocks. Every live block is registered with its size, so a
// release of anything else is an invalid pointer operation rather than a
// damaged heap.
//
// Blocks come straight from the host's address space, not from the C heap:
// the heap's own choices (where a block comes from, how much it reserves
// when it grows) change with every block it hands out, so a block that a
// probe was granted might be refused the moment after. Whole pages asked
// for anew are granted the same way every time.

#include "platform/dos/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>
#include <unordered_map>

#include "platform/dos/errors.h"

namespace {

// No block the system asks for comes near this; measuring stops here so the
// figure fits the signed 32 bits its caller reads.
constexpr std::int64_t ProbeCeiling = std::int64_t{1} << 30;

// Never destroyed: a saved region of the run's own state may give its block
// back while the process ends, after other statics are gone.
std::unordered_map<void*, std::int64_t>& LiveBlocks()
{
    static auto* const blocks = new std::unordered_map<void*, std::int64_t>;
    return *blocks;
}

std::int64_t PageSize()
{
    static const std::int64_t size = sysconf(_SC_PAGESIZE);
    return size;
}

std::size_t PagesFor(std::int64_t size)
{
    const std::int64_t page = PageSize();
    const std::int64_t pages = size <= 0 ? 1 : (size + page - 1) / page;
    return static_cast<std::size_t>(pages * page);
}

void* TakePages(std::int64_t size)
{
    void* block = mmap(nullptr, PagesFor(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

void GivePages(void* block, std::int64_t size)
{
    munmap(block, PagesFor(size));
}

bool CanObtain(std::int64_t size)
{
    void* probe = TakePages(size);
    if (probe == nullptr)
        return false;
    GivePages(probe, size);
    return true;
}

} // namespace

// The largest block that the host grants now, found page by page.
std::int64_t LargestFreeBlock()
{
    if (CanObtain(ProbeCeiling))
        return ProbeCeiling;
    std::int64_t granted = 0;
    std::int64_t refused = ProbeCeiling / PageSize();
    while (refused - granted > 1) {
        const std::int64_t middle = granted + (refused - granted) / 2;
        if (CanObtain(middle * PageSize()))
            granted = middle;
        else
            refused = middle;
    }
    return granted * PageSize();
}

void* AllocBlock(std::int64_t size, Site loc)
{
    if (size < 0 || size > std::int64_t{1} << 48)
        StopOnIoError(ErrHeapOverflow, loc);
    void* block = TakePages(size);
    if (block == nullptr)
        StopOnIoError(ErrHeapOverflow, loc);
    try {
        LiveBlocks().emplace(block, size);
    } catch (const std::bad_alloc&) {
        GivePages(block, size);
        StopOnIoError(ErrHeapOverflow, loc);
    }
    return block;
}

void ReleaseBlock(void* block, std::int64_t size, Site loc)
{
    const auto live = LiveBlocks().find(block);
    if (live == LiveBlocks().end() || live->second != size)
        StopOnIoError(ErrInvalidPointer, loc);
    LiveBlocks().erase(live);
    GivePages(block, size);
}
