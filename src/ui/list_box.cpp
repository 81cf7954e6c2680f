/*
 * Runs a modal list box: ListBox copies its arguments into Box, draws the window with the first
 * page, and turns keys into moves of the bar until Enter or Esc. Paging and jumping to an end are
 * repeated single steps, so StepUp and StepDown keep the item, the bar's row and the scrolled text
 * in agreement. The steps do not check the ends of the list; their callers do. The helpers share
 * State and Box, so a second box must not open while one is running.
 */
#include "ui/list_box.h"

#include <algorithm>
#include <cstring>

#include "platform/console/console.h"
#include "platform/console/key_codes.h"
#include "ui/frames.h"
#include "ui/screen.h"
#include "ui/title_row.h"

namespace {

// The first page is written in this attribute whatever the body's is.
constexpr std::uint8_t FirstPageAttr = 0xF8;

struct ListBoxState {
    std::int32_t item = 0;
    // A screen row, kept within Box.y1 + 1 .. Box.y2; it shows State.item.
    std::int16_t barRow = 0;
    std::int16_t bodyRows = 0;
    KeyCode lastKey = 0;
    // Steps made for the current key; PageUp and PageDown rely on ListBox setting it to 0 before
    // each key.
    std::int16_t pageSteps = 0;
};

// The open list box: only one is open at a time, and its working values
// stay as they were left after it closes.
struct OpenBox {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Holds the caller's rows pointer, not the rows, so the block must live until ListBox returns.
    PickList list;
    ListBoxAttrs attrs{};
};

ListBoxState State;
OpenBox Box;

void PaintBar(std::uint8_t attr)
{
    FillAttrRect(Box.x1, State.barRow, Box.x2, State.barRow, attr);
}

void LightBar() { PaintBar(Box.attrs.highlight); }
// A row of the first page loses FirstPageAttr here once the bar leaves it.
void ClearBar() { PaintBar(Box.attrs.body); }
void MarkChoice() { PaintBar(Box.attrs.chosen); }

ShortText ItemText(int item) { return GetRow(Box.list, item - 1); }

// A row shows as many of its first characters as the window holds, so that
// nothing of it reaches the shadow column, where scrolling would leave it behind.
void WriteItem(std::int16_t row, int item, std::uint8_t attr)
{
    // Columns 10 .. 30 give room for 19 characters, in columns 11 .. 29.
    WriteAt(Box.x1 + 1, row, Left(ItemText(item), Box.x2 - Box.x1 - 1), attr);
}

void StepUp()
{
    --State.item;
    // The old bar is cleared before barRow changes, since PaintBar works on State.barRow; later,
    // the highlight would stay behind on the old row.
    ClearBar();
    if (State.barRow > Box.y1 + 1) {
        --State.barRow;
    } else {
        ScrollDown(Box.x1, Box.y1 + 1, Box.x2, Box.y2, Box.attrs.body);
        WriteItem(Box.y1 + 1, State.item, Box.attrs.body);
    }
    LightBar();
}

void StepDown()
{
    ++State.item;
    ClearBar();
    if (State.barRow < Box.y2) {
        ++State.barRow;
    } else {
        // The bar stays on the last row and the list moves under it. The scroll blanks that row,
        // so a short item leaves no tail of a longer one.
        ScrollUp(Box.x1, Box.y1 + 1, Box.x2, Box.y2, Box.attrs.body);
        WriteItem(Box.y2, State.item, Box.attrs.body);
    }
    LightBar();
}

void PageUp()
{
    // The loop steps before it tests, so from item 1 it would go on to item 0.
    if (State.item <= 1)
        return;
    do {
        StepUp();
        ++State.pageSteps;
    } while (State.item != 1 && State.pageSteps != State.bodyRows - 1);
}

void PageDown()
{
    if (State.item >= Box.list.count)
        return;
    // With 10 body rows and a list of 30, the first press makes 9 steps and lands on item 10 in
    // the last row; the next scrolls to item 19, with item 10 still in view at the top.
    do {
        StepDown();
        ++State.pageSteps;
    } while (State.item != Box.list.count && State.pageSteps != State.bodyRows - 1);
}

void ActOnKey(KeyCode key)
{
    switch (key) {
    case KeyUp:
        if (State.item > 1)
            StepUp();
        break;
    case KeyDown:
        if (State.item < Box.list.count)
            StepDown();
        break;
    case KeyHome:
    case KeyLeft:
        while (State.item > 1)
            StepUp();
        break;
    case KeyEnd:
    case KeyRight:
        while (State.item < Box.list.count)
            StepDown();
        break;
    case KeyPgUp:
        PageUp();
        break;
    case KeyPgDn:
        PageDown();
        break;
    default:
        break;
    }
}

void DrawWindow(const ShortText& title)
{
    // One column further left than in DrawPanel, which adds 1 to the same half.
    DrawTitleRow(Box.x1, Box.y1, Box.x2, HalfDown(Box.x2 - Box.x1 - title.Length()), title, Box.attrs.title);
    FillRect(Box.x1, Box.y1 + 1, Box.x2, Box.y2, Blank, Box.attrs.body);
    DrawShadow(Box.x1, Box.y1, Box.x2, Box.y2, Box.attrs.shadow);
    for (int k = 1; k <= State.bodyRows && k <= Box.list.count; ++k)
        WriteItem(static_cast<std::int16_t>(Box.y1 + k), k, FirstPageAttr);
}

} // namespace

ShortText GetRow(const PickList& list, int i)
{
    // A width of 0 would make the length -1, which memcpy would take as a huge size.
    if (list.width == 0)
        return {};
    // i is widened before the multiplication, which in int would overflow for 10000000 rows of 256
    // bytes. It is not checked against count.
    const std::uint8_t* slot = list.rows + static_cast<std::size_t>(i) * list.width;
    // A length byte larger than the slot is cut: 200 in a slot of 13 bytes gives 12.
    const int length = std::min<int>(slot[0], list.width - 1);
    ShortText text;
    text.length = static_cast<std::uint8_t>(length);
    std::memcpy(text.chars.data(), slot + 1, length);
    return text;
}

void PutRow(PickList& list, int i, const ShortText& text)
{
    if (list.width == 0)
        return;
    std::uint8_t* slot = list.rows + static_cast<std::size_t>(i) * list.width;
    const int length = std::min<int>(text.Length(), list.width - 1);
    slot[0] = static_cast<std::uint8_t>(length);
    std::memcpy(slot + 1, text.chars.data(), length);
}

std::int32_t ListBoxItem()
{
    // After Esc this is the item the bar stood on, and for an empty list it is 1, so the number
    // alone does not prove that a row was chosen.
    return State.item;
}

void ListBox(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, PickList list,
             ShortText title, ShortText& result, ListBoxAttrs attrs)
{
    Box = {x1, y1, x2, y2, list, attrs};
    State.bodyRows = static_cast<std::int16_t>(y2 - y1);
    // Reads Box and State.bodyRows, so both must be set by now.
    DrawWindow(title);
    State.item = 1;
    State.barRow = static_cast<std::int16_t>(y1 + 1);
    LightBar();

    do {
        State.lastKey = ReadKey();
        State.pageSteps = 0;
        ActOnKey(State.lastKey);
    } while (State.lastKey != KeyEsc && State.lastKey != KeyEnter);

    MarkChoice();
    // An empty list leaves State.item at 1 with no row behind it, so Enter must not get as far as
    // ItemText.
    if (State.lastKey == KeyEsc || list.count == 0)
        result = ShortText();
    else
        result = ItemText(State.item);
}
