#include "picture/shell_font.h"

#include <array>
#include <initializer_list>

// The table is built while compiling: the drawn glyphs are read from their
// pixel art, the box lines and blocks are made from their line positions.
// A band that is not 16 rows of whole glyph rows, or a code that is left
// out or made twice, stops the build.

namespace {

using FontTable = std::array<std::uint8_t, 4096>;
using Coverage = std::array<bool, GlyphCount>;

struct GlyphBand {
    int first;
    const char* art;
};

constexpr GlyphBand DrawnBands[] = {
#include "picture/shell_font_glyphs.inc"
};

constexpr void Require(bool holds)
{
    if (!holds)
        throw "the shell font cannot be built";
}

struct Glyph {
    std::uint8_t rows[GlyphHeight] = {};
};

constexpr std::uint8_t PixelBit(int x) { return static_cast<std::uint8_t>(0x80 >> x); }

constexpr bool Inside(int x, int y) { return x >= 0 && x < GlyphWidth && y >= 0 && y < GlyphHeight; }

constexpr bool Lit(const Glyph& glyph, int x, int y)
{
    return Inside(x, y) && (glyph.rows[y] & PixelBit(x)) != 0;
}

constexpr void Light(Glyph& glyph, int x, int y) { glyph.rows[y] |= PixelBit(x); }

constexpr void Darken(Glyph& glyph, int x, int y) { glyph.rows[y] &= static_cast<std::uint8_t>(~PixelBit(x)); }

constexpr void FillPixels(Glyph& glyph, int x1, int y1, int x2, int y2)
{
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            Light(glyph, x, y);
}

constexpr void PutGlyph(FontTable& font, Coverage& made, int code, const Glyph& glyph)
{
    Require(code >= 0 && code < GlyphCount && !made[code]);
    made[code] = true;
    for (int y = 0; y < GlyphHeight; ++y)
        font[code * GlyphHeight + y] = glyph.rows[y];
}

// ---- The drawn glyphs ----------------------------------------------------

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Reads one glyph row of eight '#' or '.' and leaves p after it.
constexpr std::uint8_t ReadPixelRow(const char*& p)
{
    std::uint8_t bits = 0;
    for (int x = 0; x < GlyphWidth; ++x, ++p) {
        Require(*p == '#' || *p == '.');
        if (*p == '#')
            bits |= PixelBit(x);
    }
    Require(IsSpace(*p) || *p == '\n' || *p == '\0');
    return bits;
}

constexpr void PlaceBand(FontTable& font, Coverage& made, const GlyphBand& band)
{
    Glyph glyphs[GlyphWidth];
    int width = -1;
    const char* p = band.art;
    if (*p == '\n')
        ++p;
    for (int y = 0; y < GlyphHeight; ++y) {
        int count = 0;
        for (; *p != '\n'; ++p) {
            Require(*p != '\0');
            if (IsSpace(*p))
                continue;
            Require(count < GlyphWidth);
            glyphs[count++].rows[y] = ReadPixelRow(p);
            if (*p == '\n')
                break;
        }
        ++p;
        Require(count > 0 && (width < 0 || count == width));
        width = count;
    }
    while (IsSpace(*p) || *p == '\n')
        ++p;
    Require(*p == '\0');
    for (int i = 0; i < width; ++i)
        PutGlyph(font, made, band.first + i, glyphs[i]);
}

// ---- Box lines -----------------------------------------------------------
// Single lines run along pixel column 4 and row 7, double lines along
// columns 2 and 5 and rows 5 and 7, so that every box glyph joins its
// neighbours in the cells around it.

constexpr int SingleCol = 4;
constexpr int SingleRow = 7;
constexpr int DoubleCols[2] = {2, 5};
constexpr int DoubleRows[2] = {5, 7};

// Weight of an arm: 0 none, 1 a single line, 2 a double line.
struct BoxArms {
    int code;
    int up, down, left, right;
};

constexpr BoxArms BoxGlyphs[] = {
    {179, 1, 1, 0, 0}, {180, 1, 1, 1, 0}, {181, 1, 1, 2, 0}, {182, 2, 2, 1, 0},
    {183, 0, 2, 1, 0}, {184, 0, 1, 2, 0}, {185, 2, 2, 2, 0}, {186, 2, 2, 0, 0},
    {187, 0, 2, 2, 0}, {188, 2, 0, 2, 0}, {189, 2, 0, 1, 0}, {190, 1, 0, 2, 0},
    {191, 0, 1, 1, 0}, {192, 1, 0, 0, 1}, {193, 1, 0, 1, 1}, {194, 0, 1, 1, 1},
    {195, 1, 1, 0, 1}, {196, 0, 0, 1, 1}, {197, 1, 1, 1, 1}, {198, 1, 1, 0, 2},
    {199, 2, 2, 0, 1}, {200, 2, 0, 0, 2}, {201, 0, 2, 0, 2}, {202, 2, 0, 2, 2},
    {203, 0, 2, 2, 2}, {204, 2, 2, 0, 2}, {205, 0, 0, 2, 2}, {206, 2, 2, 2, 2},
    {207, 1, 0, 2, 2}, {208, 2, 0, 1, 1}, {209, 0, 1, 2, 2}, {210, 0, 2, 1, 1},
    {211, 2, 0, 0, 1}, {212, 1, 0, 0, 2}, {213, 0, 1, 0, 2}, {214, 0, 2, 0, 1},
    {215, 2, 2, 1, 1}, {216, 1, 1, 2, 2}, {217, 1, 0, 1, 0}, {218, 0, 1, 0, 1},
};

struct LinePair {
    int nearer, farther;   // from the top or the left
};

constexpr LinePair LineCols(int weight)
{
    return weight == 2 ? LinePair{DoubleCols[0], DoubleCols[1]} : LinePair{SingleCol, SingleCol};
}

constexpr LinePair LineRows(int weight)
{
    return weight == 2 ? LinePair{DoubleRows[0], DoubleRows[1]} : LinePair{SingleRow, SingleRow};
}

constexpr int Max(int a, int b) { return a > b ? a : b; }

// A glyph with a single line in it. An arm's lines run from its edge to the
// farther line across their way, so that a corner closes; to the nearer one
// where the lines across run on to both sides, so that a T does not cross;
// and over the whole cell where both directions run through.
constexpr Glyph DrawSingleBox(const BoxArms& arms)
{
    const bool across = arms.left && arms.right;
    const bool along = arms.up && arms.down;
    const bool crossing = across && along;
    const LinePair cols = LineCols(Max(arms.up, arms.down));
    const LinePair rows = LineRows(Max(arms.left, arms.right));
    const int upEnd = crossing ? 15 : across ? rows.nearer : rows.farther;
    const int downEnd = crossing ? 0 : across ? rows.farther : rows.nearer;
    const int leftEnd = crossing ? 7 : along ? cols.nearer : cols.farther;
    const int rightEnd = crossing ? 0 : along ? cols.farther : cols.nearer;
    Glyph glyph;
    for (const int x : {cols.nearer, cols.farther}) {
        if (arms.up)
            FillPixels(glyph, x, 0, x, upEnd);
        if (arms.down)
            FillPixels(glyph, x, downEnd, x, 15);
    }
    for (const int y : {rows.nearer, rows.farther}) {
        if (arms.left)
            FillPixels(glyph, 0, y, leftEnd, y);
        if (arms.right)
            FillPixels(glyph, rightEnd, y, 7, y);
    }
    return glyph;
}

// A glyph of double lines only: each arm is a channel between its two
// lines, and the lines are the edge of the channels joined in the middle.
constexpr bool InChannel(const BoxArms& arms, int x, int y)
{
    const bool betweenCols = x > DoubleCols[0] && x < DoubleCols[1];
    const bool betweenRows = y > DoubleRows[0] && y < DoubleRows[1];
    return (arms.up && betweenCols && y < DoubleRows[1]) || (arms.down && betweenCols && y > DoubleRows[0])
        || (arms.left && betweenRows && x < DoubleCols[1]) || (arms.right && betweenRows && x > DoubleCols[0]);
}

constexpr bool BesideChannel(const BoxArms& arms, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Inside(x + dx, y + dy) && InChannel(arms, x + dx, y + dy))
                return true;
    return false;
}

// A pixel where a line turns a corner: one lit neighbour across, one along.
constexpr bool TurnsCorner(const Glyph& glyph, int x, int y)
{
    const bool sideways = Lit(glyph, x - 1, y) != Lit(glyph, x + 1, y);
    const bool upright = Lit(glyph, x, y - 1) != Lit(glyph, x, y + 1);
    return Lit(glyph, x, y) && sideways && upright;
}

// Corners of double lines are cut diagonally: the corner pixel is left out.
constexpr Glyph DrawDoubleBox(const BoxArms& arms)
{
    Glyph lines;
    for (int y = 0; y < GlyphHeight; ++y)
        for (int x = 0; x < GlyphWidth; ++x)
            if (!InChannel(arms, x, y) && BesideChannel(arms, x, y))
                Light(lines, x, y);
    Glyph glyph = lines;
    for (int y = 0; y < GlyphHeight; ++y)
        for (int x = 0; x < GlyphWidth; ++x)
            if (TurnsCorner(lines, x, y))
                Darken(glyph, x, y);
    return glyph;
}

constexpr bool HasSingleLine(const BoxArms& arms)
{
    return arms.up == 1 || arms.down == 1 || arms.left == 1 || arms.right == 1;
}

constexpr void PlaceBoxLines(FontTable& font, Coverage& made)
{
    for (const BoxArms& arms : BoxGlyphs)
        PutGlyph(font, made, arms.code, HasSingleLine(arms) ? DrawSingleBox(arms) : DrawDoubleBox(arms));
}

// ---- Shades and blocks ---------------------------------------------------

struct Shade {
    int code;
    const char* art;   // two pixel rows, repeated down the cell
};

constexpr Shade Shades[] = {
    {176, "#...#... ..#...#."},
    {177, "#.#.#.#. .#.#.#.#"},
    {178, ".###.### ##.###.#"},
};

constexpr void PlaceShades(FontTable& font, Coverage& made)
{
    for (const Shade& shade : Shades) {
        const char* p = shade.art;
        const std::uint8_t even = ReadPixelRow(p);
        ++p;
        const std::uint8_t odd = ReadPixelRow(p);
        Glyph glyph;
        for (int y = 0; y < GlyphHeight; ++y)
            glyph.rows[y] = y % 2 == 0 ? even : odd;
        PutGlyph(font, made, shade.code, glyph);
    }
}

// The upper half block covers rows 0-6, the lower one rows 7-15: 7 rows
// and 9, not 8 and 8.
constexpr int LowerHalfTop = 7;
constexpr int RightHalfLeft = 4;

struct Block {
    int code;
    int x1, y1, x2, y2;
};

constexpr Block Blocks[] = {
    {219, 0, 0, 7, 15},
    {220, 0, LowerHalfTop, 7, 15},
    {221, 0, 0, RightHalfLeft - 1, 15},
    {222, RightHalfLeft, 0, 7, 15},
    {223, 0, 0, 7, LowerHalfTop - 1},
};

constexpr void PlaceBlocks(FontTable& font, Coverage& made)
{
    for (const Block& block : Blocks) {
        Glyph glyph;
        FillPixels(glyph, block.x1, block.y1, block.x2, block.y2);
        PutGlyph(font, made, block.code, glyph);
    }
}

constexpr FontTable BuildShellFont()
{
    FontTable font = {};
    Coverage made = {};
    for (const GlyphBand& band : DrawnBands)
        PlaceBand(font, made, band);
    PlaceBoxLines(font, made);
    PlaceShades(font, made);
    PlaceBlocks(font, made);
    for (const bool m : made)
        Require(m);
    return font;
}

constexpr FontTable BuiltFont = BuildShellFont();

} // namespace

// The built table, spelled out byte by byte as the array the loader takes.
#define FONT_BYTES_4(i) BuiltFont[i], BuiltFont[(i) + 1], BuiltFont[(i) + 2], BuiltFont[(i) + 3]
#define FONT_BYTES_16(i) FONT_BYTES_4(i), FONT_BYTES_4((i) + 4), FONT_BYTES_4((i) + 8), FONT_BYTES_4((i) + 12)
#define FONT_BYTES_64(i) FONT_BYTES_16(i), FONT_BYTES_16((i) + 16), FONT_BYTES_16((i) + 32), FONT_BYTES_16((i) + 48)
#define FONT_BYTES_256(i) FONT_BYTES_64(i), FONT_BYTES_64((i) + 64), FONT_BYTES_64((i) + 128), FONT_BYTES_64((i) + 192)
#define FONT_BYTES_1024(i) FONT_BYTES_256(i), FONT_BYTES_256((i) + 256), FONT_BYTES_256((i) + 512), FONT_BYTES_256((i) + 768)

const std::uint8_t ShellFont[4096] = {
    FONT_BYTES_1024(0), FONT_BYTES_1024(1024), FONT_BYTES_1024(2048), FONT_BYTES_1024(3072),
};

#undef FONT_BYTES_1024
#undef FONT_BYTES_256
#undef FONT_BYTES_64
#undef FONT_BYTES_16
#undef FONT_BYTES_4
