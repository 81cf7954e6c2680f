/*
 * Implements the length-prefixed text with positions counted from 1. Edits work in place on the
 * character array and set the length byte last, after cutting the result to the 255 places. Bytes
 * behind the length are left as they were, so readers must go by the length. The searching and
 * cutting functions build on one another: CutAt uses Pos and Left, and Left uses Copy.
 */
#include "platform/text/short_text.h"

#include <algorithm>
#include <cstring>

ShortText::ShortText(std::string_view text)
{
    Assign(text);
}

ShortText::ShortText(const char* text) : ShortText(std::string_view(text)) {}

ShortText::ShortText(char c)
{
    length = 1;
    chars[0] = c;
}

ShortText& ShortText::operator+=(const ShortText& tail)
{
    const int room = MaxLength - length;
    const int taken = std::min(room, tail.Length());
    std::memcpy(chars.data() + length, tail.chars.data(), taken);
    // Written after the copy, so a text can be appended to itself: the source ends where the
    // destination starts.
    length = static_cast<std::uint8_t>(length + taken);
    return *this;
}

ShortText operator+(ShortText head, const ShortText& tail)
{
    head += tail;
    return head;
}

bool operator==(const ShortText& a, const ShortText& b)
{
    return a.View() == b.View();
}

int Pos(const ShortText& needle, const ShortText& text)
{
    if (needle.Empty())
        return 0;
    const std::size_t at = text.View().find(needle.View());
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int Pos(char needle, const ShortText& text)
{
    return Pos(ShortText(needle), text);
}

ShortText Copy(const ShortText& text, int index, int count)
{
    // Raises the index without shortening the count: Copy of "abc" from -1 for 2 gives "ab".
    // Delete, by contrast, ignores such an index.
    if (index < 1)
        index = 1;
    if (index > text.Length() || count <= 0)
        return {};
    return ShortText(text.View().substr(index - 1, count));
}

ShortText Left(const ShortText& text, int count)
{
    return Copy(text, 1, count);
}

void Delete(ShortText& text, int index, int count)
{
    if (index < 1 || index > text.Length() || count <= 0)
        return;
    const int from = index - 1;
    // Limiting count first keeps the sum from overflowing when a caller passes a huge count to
    // mean the rest.
    const int end = std::min(text.Length(), from + std::min(count, ShortText::MaxLength));
    std::memmove(text.chars.data() + from, text.chars.data() + end, text.Length() - end);
    text.length = static_cast<std::uint8_t>(text.Length() - (end - from));
}

// In place: what follows the insertion point moves up, and whatever passes
// the 255th character is cut.
void Insert(const ShortText& part, ShortText& text, int index)
{
    const ShortText piece = part;   // part may be text itself
    const int head = std::clamp(index, 1, text.Length() + 1) - 1;
    const int pieceTaken = std::min(piece.Length(), ShortText::MaxLength - head);
    const int tailTaken = std::min(text.Length() - head, ShortText::MaxLength - head - pieceTaken);
    // The tail must move before the piece is written over its old place. With 250 characters and a
    // piece of 10 put at position 1, 245 of the old ones stay and 5 are cut.
    std::memmove(text.chars.data() + head + pieceTaken, text.chars.data() + head, tailTaken);
    std::memcpy(text.chars.data() + head, piece.chars.data(), pieceTaken);
    text.length = static_cast<std::uint8_t>(head + pieceTaken + tailTaken);
}

void DropLast(ShortText& text)
{
    if (!text.Empty())
        --text.length;
}

ShortText CutAt(const ShortText& text, char c)
{
    const int at = Pos(c, text);
    return at == 0 ? text : Left(text, at - 1);
}

ShortText DecimalText(long long value)
{
    return ShortText(std::to_string(value));
}
