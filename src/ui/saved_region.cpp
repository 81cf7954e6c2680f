#include "ui/frames.h"

#include <algorithm>
#include <cstring>

#include "platform/console/screen_memory.h"
#include "platform/dos/memory.h"

namespace {

enum class Direction { ToStore, ToPage };

std::int64_t RegionWidth(const SavedRegion& region)
{
    return std::max<std::int64_t>(0, region.x2 - region.x1);
}

std::int64_t RegionBytes(const SavedRegion& region)
{
    const std::int64_t rows = std::max<std::int64_t>(0, region.y2 - region.y1 + 1);
    return RegionWidth(region) * rows * CellBytes;
}

// One row of the region as one block between the page and the store. Cells
// of the region that lie off the page (row 25 of the whole screen) have no
// counterpart there: the store keeps zeros for them and they go nowhere.
void CopyRow(const SavedRegion& region, int row, Direction direction)
{
    const std::int64_t start = region.x1 + std::int64_t{row} * ScreenCols;
    const std::int64_t first = std::max<std::int64_t>(0, -start);
    const std::int64_t end = std::min<std::int64_t>(RegionWidth(region), ScreenCells - start);
    if (first >= end)
        return;
    std::uint8_t* page = ScreenBuffer + (start + first) * CellBytes;
    std::uint8_t* store = region.cells + ((row - region.y1) * RegionWidth(region) + first) * CellBytes;
    const std::size_t bytes = (end - first) * CellBytes;
    if (direction == Direction::ToStore)
        std::memcpy(store, page, bytes);
    else
        std::memcpy(page, store, bytes);
}

} // namespace

void SaveRegion(SavedRegion& region)
{
    const std::int64_t bytes = RegionBytes(region);
    region.cells = static_cast<std::uint8_t*>(AllocBlock(bytes));
    std::memset(region.cells, 0, bytes);
    for (int row = region.y1; row <= region.y2; ++row)
        CopyRow(region, row, Direction::ToStore);
}

SavedRegion& SavedRegion::operator=(SavedRegion&& other) noexcept
{
    if (this != &other) {
        this->~SavedRegion();
        x1 = other.x1, y1 = other.y1, x2 = other.x2, y2 = other.y2;
        cells = other.cells;
        other.cells = nullptr;
    }
    return *this;
}

SavedRegion::~SavedRegion()
{
    if (cells != nullptr)
        ReleaseBlock(cells, RegionBytes(*this));
    cells = nullptr;
}

void RestoreRegion(SavedRegion& region)
{
    for (int row = region.y1; row <= region.y2; ++row)
        CopyRow(region, row, Direction::ToPage);
    ReleaseBlock(region.cells, RegionBytes(region));
    region.cells = nullptr;
}
