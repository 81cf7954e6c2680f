/*
 * Turns host bytes into screen cells of the code page, and a typed character back into host bytes.
 * HostCellsOf walks the text through DecodeUtf8 and CellOf, and HostCellsCutOf shortens its
 * result; the variants without the utf8 parameter pass in what the locale says.
 */
#include "platform/text/host_text_cells.h"

#include <algorithm>

#include "platform/text/code_page_866.h"
#include "platform/text/locale_text.h"

namespace {

// Asked once and kept, so a later change of the environment has no effect here.
bool LocaleIsUtf8()
{
    static const bool utf8 = Utf8Locale();
    return utf8;
}

bool IsControl(char32_t ch)
{
    return ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
}

// The cell of one character: its code page byte, or the stand-in.
char CellOf(char32_t ch)
{
    if (IsControl(ch))
        return StandInCell;
    const int byte = CodePageByteOf(ch);
    return byte < 0 ? StandInCell : static_cast<char>(byte);
}

// The length of the valid UTF-8 sequence at the start of s and its
// character; 0 when the bytes there do not decode.
std::size_t DecodeUtf8(std::string_view s, char32_t& ch)
{
    const auto lead = static_cast<unsigned char>(s[0]);
    // C0 and C1 could begin only overlong forms, F5 and above only values past 0x10FFFF, so they
    // get length 0.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5                    ? 4
                                                                        : 0;
    if (length == 0 || length > s.size())
        return 0;
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    ch = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        ch = (ch << 6) | (next & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ch < least[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000))
        return 0;
    return length;
}

} // namespace

std::vector<HostCell> HostCells(std::string_view host)
{
    return HostCellsOf(host, LocaleIsUtf8());
}

std::vector<HostCell> HostCellsOf(std::string_view host, bool utf8)
{
    std::vector<HostCell> cells;
    cells.reserve(host.size());
    for (std::size_t at = 0; at < host.size();) {
        char32_t ch = static_cast<unsigned char>(host[at]);
        std::size_t length = utf8 ? DecodeUtf8(host.substr(at), ch) : 1;
        const bool decoded = length != 0 && (utf8 || ch < 0x80);
        // A byte that fails takes one cell alone, so the loop moves on and the byte counts of the
        // cells add up to host.size().
        if (length == 0)
            length = 1;
        cells.push_back({decoded ? CellOf(ch) : StandInCell, static_cast<std::uint8_t>(length)});
        at += length;
    }
    return cells;
}

ShortText HostCellsCut(std::string_view host, int width)
{
    return HostCellsCutOf(host, width, LocaleIsUtf8());
}

ShortText HostCellsCutOf(std::string_view host, int width, bool utf8)
{
    const std::vector<HostCell> cells = HostCellsOf(host, utf8);
    const std::size_t room = static_cast<std::size_t>(std::max(width, 1));
    // The mark takes a cell itself: eight cells at width 5 keep four and the mark. Since room is
    // at least 1, room - 1 cannot wrap.
    const std::size_t kept = cells.size() > room ? room - 1 : cells.size();
    std::string text;
    for (std::size_t i = 0; i < kept; ++i)
        text += cells[i].cell;
    if (kept < cells.size())
        text += CutMarkCell;
    return ShortText(text);
}

std::string HostBytesOfChar(char c)
{
    const std::string byte(1, c);
    return LocaleIsUtf8() ? CodePageToUtf8(byte) : byte;
}
