#include "platform/terminal/glyph_map.h"

#include <array>

#include "platform/text/code_page_866.h"

namespace {

// The adapter's own arrangement: the PC symbols below 32 and at 127 and
// ASCII; code page 866 from 128 on. Codes 0, 32 and 255 (the code page's
// no-break space) are blanks.
constexpr char32_t RomLowHalf[128] = {
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
};

constexpr unsigned char LastCode = 255;

constexpr char32_t RomCharacter(int code)
{
    if (code < 0x80)
        return RomLowHalf[code];
    return code == LastCode ? U' ' : CodePageCharacter(static_cast<unsigned char>(code));
}

// Where the system's font differs from the adapter's: its symbols at 242 to 254.
constexpr int ShellSymbolsFrom = 242;
constexpr char32_t ShellSymbols[] = {
    U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'©', U'²', U'■',
};
constexpr int ShellSymbolsTo = ShellSymbolsFrom + static_cast<int>(std::size(ShellSymbols)) - 1;

// One ASCII character for each code, for terminals that show only ASCII;
// for a line, where the terminal has no line-drawing set, and for a block,
// which is drawn as a blank in its colour.
constexpr std::string_view RomAscii =
    " @@****.ooomfdd*"
    "><|!PS_|^v><L-^v"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~^"
    "ABVGDEZZIJKLMNOPRSTUFHCCSS'Y'EUA"
    "abvgdezzijklmnop"
    ".::|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++     "
    "rstufhccss'y'eua"
    "EeEeIiUuo..vN*o ";
constexpr std::string_view ShellSymbolsAscii = "><()/~o..vc2o";

// The VT100 line-drawing letters of the glyphs from 176 on: shades, single
// and double lines (drawn single), and the signs of code page 866.
constexpr std::string_view RomLineDrawing =
    "haaxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnv"
    "vwwmmllnnjl     "
    "                "
    "        f~~     ";
constexpr int LineDrawingFrom = 176;
constexpr std::string_view ShellSymbolsLineDrawing = "zy    f~~    ";

struct GlyphTables {
    std::array<Utf8Glyph, 256> rom;
    std::array<Utf8Glyph, 256> shell;
};

constexpr GlyphTables BuildTables()
{
    GlyphTables t;
    for (int c = 0; c < 256; ++c) {
        t.rom[c] = EncodeUtf8(RomCharacter(c));
        t.shell[c] = t.rom[c];
    }
    for (int c = ShellSymbolsFrom; c <= ShellSymbolsTo; ++c)
        t.shell[c] = EncodeUtf8(ShellSymbols[c - ShellSymbolsFrom]);
    return t;
}

constexpr GlyphTables Tables = BuildTables();

static_assert(RomAscii.size() == 256, "one stand-in for each code");
static_assert(RomLineDrawing.size() == 256 - LineDrawingFrom, "one letter or blank for each code from 176");
static_assert(ShellSymbolsLineDrawing.size() == std::size(ShellSymbols), "one letter or blank for each symbol");

} // namespace

std::string_view GlyphFor(std::uint8_t code, CharSet set, bool utf8)
{
    const bool shellSymbol = set == CharSet::Shell && code >= ShellSymbolsFrom && code <= ShellSymbolsTo;
    if (!utf8)
        return shellSymbol ? ShellSymbolsAscii.substr(code - ShellSymbolsFrom, 1) : RomAscii.substr(code, 1);
    return set == CharSet::Shell ? Tables.shell[code].View() : Tables.rom[code].View();
}

bool IsBlockGlyph(std::uint8_t code)
{
    return code == 178 || (code >= 219 && code <= 223);
}

char LineDrawingLetter(std::uint8_t code, CharSet set)
{
    char letter = ' ';
    if (set == CharSet::Shell && code >= ShellSymbolsFrom && code <= ShellSymbolsTo)
        letter = ShellSymbolsLineDrawing[code - ShellSymbolsFrom];
    else if (code >= LineDrawingFrom && !IsBlockGlyph(code))
        letter = RomLineDrawing[code - LineDrawingFrom];
    return letter == ' ' ? 0 : letter;
}
