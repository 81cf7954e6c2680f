/*
 * Pins the shell font's bitmap table from several sides: exact bytes for a few telling glyphs,
 * then rules that whole groups of codes must keep. The small helpers read raw row bytes through
 * GlyphOf, while the box tests ask GlyphPixelLit for single pixels; blocks and triangles are
 * checked both ways, which ties the bit order to the column numbers. The box tests share one table
 * of arm weights, from which LineColumns and LineRows derive the pixels to expect. The tests just
 * read the table, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "picture/shell_font.h"

namespace {

// Glyphs lie back to back with one byte per row, so with 16 rows 'A' (65) begins at byte 1040. The
// code is not range-checked: callers must stay between 0 and GlyphCount - 1.
const std::uint8_t* GlyphOf(int code) { return ShellFont + code * GlyphHeight; }

bool IsBlank(int code)
{
    for (int y = 0; y < GlyphHeight; ++y)
        if (GlyphOf(code)[y] != 0)
            return false;
    return true;
}

// Compares the whole bitmap, so a single differing pixel makes two glyphs different.
bool SameGlyph(int a, int b) { return std::memcmp(GlyphOf(a), GlyphOf(b), GlyphHeight) == 0; }

// A blank glyph gives -1, which no test expects as a row, so a missing letter fails the row tests
// instead of passing for one that starts at row 0.
int TopRow(int code)
{
    for (int y = 0; y < GlyphHeight; ++y)
        if (GlyphOf(code)[y] != 0)
            return y;
    return -1;
}

// Scans upwards from the last row, so gaps inside a glyph do not matter; blank gives -1 as in
// TopRow.
int BottomRow(int code)
{
    for (int y = GlyphHeight - 1; y >= 0; --y)
        if (GlyphOf(code)[y] != 0)
            return y;
    return -1;
}

std::string Named(int code) { return "code " + std::to_string(code); }

// In a row byte the top bit is the leftmost column: 0x80 lights column 0, and 0xFE lights columns
// 0 to 6 and leaves column 7 dark.
struct TellingRows {
    int code;
    std::uint8_t rows[16];
};

// The half blocks 220 and 223 meet without overlap: 223 fills rows 0 to 6 and 220 fills rows 7 to
// 15.
const TellingRows kTelling[] = {
    {16, {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFE, 0xF8, 0xF0, 0xE0, 0xC0, 0x80, 0x00, 0x00, 0x00, 0x00}},
    {17, {0x00, 0x02, 0x06, 0x0E, 0x1E, 0x3E, 0xFE, 0x3E, 0x1E, 0x0E, 0x06, 0x02, 0x00, 0x00, 0x00, 0x00}},
    {31, {0x00, 0x00, 0x00, 0x00, 0xFE, 0xFE, 0x7C, 0x7C, 0x38, 0x38, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {65, {0x00, 0x00, 0x3E, 0x42, 0x82, 0x82, 0x82, 0x82, 0xFE, 0x82, 0x82, 0x82, 0x00, 0x00, 0x00, 0x00}},
    {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {220, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {223, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

TEST(ShellFont, TellingRowsAreExact)
{
    for (const TellingRows& t : kTelling)
        for (int y = 0; y < GlyphHeight; ++y)
            EXPECT_EQ(GlyphOf(t.code)[y], t.rows[y]) << Named(t.code) << " row " << y;
}

TEST(ShellFont, BlanksAreZeroAndEveryOtherCodeHasAGlyph)
{
    for (int code = 0; code < GlyphCount; ++code) {
        const bool blank = code == 0 || code == ' ' || code == 255;
        // Equality works in both directions: a blank code with a stray pixel fails, and so does a
        // code outside the three blanks that has no pixels.
        EXPECT_EQ(IsBlank(code), blank) << Named(code);
    }
}

// ---- Box lines ---------------------------------------------------------------
// Weight of each arm: 0 none, 1 single, 2 double.
struct BoxCase {
    int code;
    const char* name;
    int up, down, left, right;
};

// Where two opposite arms are both present they have the same weight, and the stray-pixel test
// relies on that. Reading an entry: ╡ (181) has single arms up and down, a double arm to the left
// and none to the right.
const BoxCase kBoxes[] = {
    {179, "│", 1, 1, 0, 0}, {180, "┤", 1, 1, 1, 0}, {181, "╡", 1, 1, 2, 0}, {182, "╢", 2, 2, 1, 0},
    {183, "╖", 0, 2, 1, 0}, {184, "╕", 0, 1, 2, 0}, {185, "╣", 2, 2, 2, 0}, {186, "║", 2, 2, 0, 0},
    {187, "╗", 0, 2, 2, 0}, {188, "╝", 2, 0, 2, 0}, {189, "╜", 2, 0, 1, 0}, {190, "╛", 1, 0, 2, 0},
    {191, "┐", 0, 1, 1, 0}, {192, "└", 1, 0, 0, 1}, {193, "┴", 1, 0, 1, 1}, {194, "┬", 0, 1, 1, 1},
    {195, "├", 1, 1, 0, 1}, {196, "─", 0, 0, 1, 1}, {197, "┼", 1, 1, 1, 1}, {198, "╞", 1, 1, 0, 2},
    {199, "╟", 2, 2, 0, 1}, {200, "╚", 2, 0, 0, 2}, {201, "╔", 0, 2, 0, 2}, {202, "╩", 2, 0, 2, 2},
    {203, "╦", 0, 2, 2, 2}, {204, "╠", 2, 2, 0, 2}, {205, "═", 0, 0, 2, 2}, {206, "╬", 2, 2, 2, 2},
    {207, "╧", 1, 0, 2, 2}, {208, "╨", 2, 0, 1, 1}, {209, "╤", 0, 1, 2, 2}, {210, "╥", 0, 2, 1, 1},
    {211, "╙", 2, 0, 0, 1}, {212, "╘", 1, 0, 0, 2}, {213, "╒", 0, 1, 0, 2}, {214, "╓", 0, 2, 0, 1},
    {215, "╫", 2, 2, 1, 1}, {216, "╪", 1, 1, 2, 2}, {217, "┘", 1, 0, 1, 0}, {218, "┌", 0, 1, 0, 1},
};

// Columns a vertical arm occupies: 4 when single, 2 and 5 when double. Weight 0 gives an empty
// list, so loops over a missing arm do nothing and an edge compared with it must be wholly dark.
std::vector<int> LineColumns(int weight)
{
    return weight == 0 ? std::vector<int>{} : weight == 1 ? std::vector<int>{4} : std::vector<int>{2, 5};
}

// Rows a horizontal arm occupies. The single line shares row 7 with the lower line of a double
// one, so the two kinds overlap there but not at row 5.
std::vector<int> LineRows(int weight)
{
    return weight == 0 ? std::vector<int>{} : weight == 1 ? std::vector<int>{7} : std::vector<int>{5, 7};
}

// Collects columns in ascending order, the order LineColumns uses, so the two vectors can be
// compared directly.
std::vector<int> LitColumnsOfRow(int code, int y)
{
    std::vector<int> lit;
    for (int x = 0; x < GlyphWidth; ++x)
        if (GlyphPixelLit(code, x, y))
            lit.push_back(x);
    return lit;
}

std::vector<int> LitRowsOfColumn(int code, int x)
{
    std::vector<int> lit;
    for (int y = 0; y < GlyphHeight; ++y)
        if (GlyphPixelLit(code, x, y))
            lit.push_back(y);
    return lit;
}

std::string BoxName(const BoxCase& c) { return Named(c.code) + " " + c.name; }

// What leaves a cell at its edge is exactly what the neighbour there picks up.
TEST(ShellFont, BoxLinesLeaveEachEdgeAtTheirLinePositions)
{
    for (const BoxCase& c : kBoxes) {
        // For ╕ (184), with arms 0, 1, 2, 0, this means an empty row 0, column 4 alone in row 15,
        // rows 5 and 7 in column 0, and an empty column 7.
        EXPECT_EQ(LitColumnsOfRow(c.code, 0), LineColumns(c.up)) << BoxName(c) << " top edge";
        EXPECT_EQ(LitColumnsOfRow(c.code, 15), LineColumns(c.down)) << BoxName(c) << " bottom edge";
        EXPECT_EQ(LitRowsOfColumn(c.code, 0), LineRows(c.left)) << BoxName(c) << " left edge";
        EXPECT_EQ(LitRowsOfColumn(c.code, 7), LineRows(c.right)) << BoxName(c) << " right edge";
    }
}

// Each arm runs unbroken from its edge to where the lines meet (rows 5-7,
// columns 2-5), and nothing is lit off the line positions.
TEST(ShellFont, BoxLinesRunUnbrokenToTheMiddleAndNowhereElse)
{
    for (const BoxCase& c : kBoxes) {
        // The arm loops stop short of the middle, because how far a line goes in there depends on
        // the shape: a tee stops at the first line it meets, a crossing goes through.
        for (const int x : LineColumns(c.up))
            for (int y = 0; y < 5; ++y)
                EXPECT_TRUE(GlyphPixelLit(c.code, x, y)) << BoxName(c) << " up arm at row " << y;
        for (const int x : LineColumns(c.down))
            for (int y = 8; y < GlyphHeight; ++y)
                EXPECT_TRUE(GlyphPixelLit(c.code, x, y)) << BoxName(c) << " down arm at row " << y;
        for (const int y : LineRows(c.left))
            for (int x = 0; x < 2; ++x)
                EXPECT_TRUE(GlyphPixelLit(c.code, x, y)) << BoxName(c) << " left arm at column " << x;
        for (const int y : LineRows(c.right))
            for (int x = 6; x < GlyphWidth; ++x)
                EXPECT_TRUE(GlyphPixelLit(c.code, x, y)) << BoxName(c) << " right arm at column " << x;

        // The larger weight stands for both directions: ┌ (218) has 0 up and 1 down, which allows
        // column 4. This holds as long as no table entry mixes single and double on one axis.
        const std::vector<int> cols = LineColumns(std::max(c.up, c.down));
        const std::vector<int> rows = LineRows(std::max(c.left, c.right));
        for (int y = 0; y < GlyphHeight; ++y)
            for (int x = 0; x < GlyphWidth; ++x) {
                // A pixel on a line position may be lit or dark here. That leaves the middle open,
                // and the tests for joins, tees and corners below settle it at chosen pixels.
                const bool onLine = std::find(cols.begin(), cols.end(), x) != cols.end()
                    || std::find(rows.begin(), rows.end(), y) != rows.end();
                EXPECT_TRUE(onLine || !GlyphPixelLit(c.code, x, y)) << BoxName(c) << " stray pixel " << x << "," << y;
            }
    }
}

TEST(ShellFont, BoxLinesMeetWhereTheyJoin)
{
    struct Join { int code; const char* name; int x, y; };
    // Each point lies where a line could break off early. In ╫, for instance, column 3 lies
    // between the double lines at 2 and 5, so a lit pixel at row 7 shows that the single line runs
    // through.
    const Join joins[] = {
        {218, "┌ corner", 4, 7}, {191, "┐ corner", 4, 7}, {192, "└ corner", 4, 7}, {217, "┘ corner", 4, 7},
        {197, "┼ crossing", 4, 7}, {215, "╫ crossing between the lines", 3, 7},
        {216, "╪ crossing between the lines", 4, 6}, {184, "╕ closes at the lower line", 4, 7},
        {212, "╘ closes at the lower line", 4, 7}, {183, "╖ closes at the right line", 5, 7},
        {211, "╙ closes at the left line", 2, 7},
    };
    for (const Join& j : joins)
        EXPECT_TRUE(GlyphPixelLit(j.code, j.x, j.y)) << Named(j.code) << " " << j.name;
}

TEST(ShellFont, TeesDoNotCrossTheLinesTheyMeet)
{
    struct Gap { int code; const char* name; int x, y; };
    // The opposite of the joins: pixels just past the line where an arm has to end. ╧ has its
    // double line at rows 5 and 7, so its upward arm must leave row 6 of column 4 dark.
    const Gap gaps[] = {
        {207, "╧ stops at the upper line", 4, 6}, {209, "╤ starts at the lower line", 4, 6},
        {182, "╢ stops at the left line", 3, 7}, {199, "╟ starts at the right line", 4, 7},
        {202, "╩ leaves its lower line whole and the channel open", 3, 6},
        {203, "╦ leaves the channel open", 3, 6},
    };
    for (const Gap& g : gaps)
        EXPECT_FALSE(GlyphPixelLit(g.code, g.x, g.y)) << Named(g.code) << " " << g.name;
}

TEST(ShellFont, DoubleLineCornersAreCutDiagonally)
{
    struct Corner { int code; const char* name; int x, y; };
    // The points are intersections of the double-line positions, columns 2 and 5 with rows 5 and
    // 7, where a square corner would have its pixel.
    const Corner corners[] = {
        {201, "╔ outer", 2, 5}, {201, "╔ inner", 5, 7}, {187, "╗ outer", 5, 5}, {187, "╗ inner", 2, 7},
        {200, "╚ outer", 2, 7}, {200, "╚ inner", 5, 5}, {188, "╝ outer", 5, 7}, {188, "╝ inner", 2, 5},
        {206, "╬ upper left", 2, 5}, {206, "╬ lower right", 5, 7},
    };
    for (const Corner& c : corners) {
        EXPECT_FALSE(GlyphPixelLit(c.code, c.x, c.y)) << Named(c.code) << " " << c.name << " corner pixel";
        // A dark corner pixel alone would also pass if the lines ended too early, so a lit
        // neighbour is required both across and along. Accepting either side lets one check serve
        // corners of any orientation: for the outer corner of ╔ at 2,5 the neighbours 3,5 and 2,6
        // will do.
        const bool besideAcross = GlyphPixelLit(c.code, c.x - 1, c.y) || GlyphPixelLit(c.code, c.x + 1, c.y);
        const bool besideAlong = GlyphPixelLit(c.code, c.x, c.y - 1) || GlyphPixelLit(c.code, c.x, c.y + 1);
        EXPECT_TRUE(besideAcross && besideAlong) << Named(c.code) << " " << c.name << " lines reach the corner";
    }
}

TEST(ShellFont, ShadesAndBlocks)
{
    struct Coverage { int code; const char* name; int lit; };
    // Counts are out of 8 * 16 = 128 pixels: the shades light a quarter, a half and three
    // quarters. The lower half has 9 rows (72) and the upper half 7 (56), which together fill the
    // cell.
    const Coverage cases[] = {
        {176, "light shade", 32}, {177, "medium shade", 64}, {178, "dark shade", 96},
        {219, "full block", 128}, {220, "lower half", 72}, {221, "left half", 64},
        {222, "right half", 64}, {223, "upper half", 56},
    };
    for (const Coverage& c : cases) {
        int lit = 0;
        for (int y = 0; y < GlyphHeight; ++y)
            for (int x = 0; x < GlyphWidth; ++x)
                lit += GlyphPixelLit(c.code, x, y);
        EXPECT_EQ(lit, c.lit) << Named(c.code) << " " << c.name;
    }
    for (int y = 0; y < GlyphHeight; ++y) {
        EXPECT_EQ(GlyphOf(221)[y], 0xF0) << "left half row " << y;
        EXPECT_EQ(GlyphOf(222)[y], 0x0F) << "right half row " << y;
        // Rows 0 and 1 serve as the pattern for the rest. As the height is even, the pattern also
        // continues without a seam into a cell below.
        for (const int shade : {176, 177, 178})
            EXPECT_EQ(GlyphOf(shade)[y], GlyphOf(shade)[y % 2]) << Named(shade) << " repeats every two rows";
    }
}

// ---- Letters and digits --------------------------------------------------

TEST(ShellFont, CapitalsAndDigitsStandInRowsTwoToEleven)
{
    for (int code = 'A'; code <= 'Z'; ++code) {
        EXPECT_EQ(TopRow(code), 2) << static_cast<char>(code);
        // Capitals may reach one row below the baseline at row 11; digits, further down, may not.
        EXPECT_GE(BottomRow(code), 11) << static_cast<char>(code);
        EXPECT_LE(BottomRow(code), 12) << static_cast<char>(code);
    }
    for (int code = '0'; code <= '9'; ++code) {
        EXPECT_EQ(TopRow(code), 2) << static_cast<char>(code);
        EXPECT_EQ(BottomRow(code), 11) << static_cast<char>(code);
    }
}

TEST(ShellFont, SmallLettersHaveTheirAscendersAndDescenders)
{
    // A letter can be in more than one list: j is dotted and has a descender, so it must span rows
    // 3 to 14. A letter in none of them, such as x, spans rows 5 to 11.
    const std::string ascenders = "bdfhklt";
    const std::string dotted = "ij";
    const std::string descenders = "gjpqy";
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const int top = ascenders.find(letter) != std::string::npos ? 2
            : dotted.find(letter) != std::string::npos              ? 3
                                                                    : 5;
        const int bottom = descenders.find(letter) != std::string::npos ? 14 : 11;
        EXPECT_EQ(TopRow(letter), top) << letter;
        EXPECT_EQ(BottomRow(letter), bottom) << letter;
    }
}

TEST(ShellFont, ZeroIsSlashed)
{
    EXPECT_FALSE(SameGlyph('0', 'O'));
    // The same pixel is tested in both glyphs, so it must come from the slash and not from an
    // outline the two share.
    EXPECT_TRUE(GlyphPixelLit('0', 3, 7)) << "the slash crosses the middle";
    EXPECT_FALSE(GlyphPixelLit('O', 3, 7));
}

// Letters keep their last pixel column dark, so that neighbours never touch.
TEST(ShellFont, LettersAndDigitsLeaveTheLastColumnDark)
{
    std::vector<int> codes;
    for (int code = '0'; code <= '9'; ++code)
        codes.push_back(code);
    for (int code = 'A'; code <= 'Z'; ++code)
        codes.push_back(code);
    for (int code = 'a'; code <= 'z'; ++code)
        codes.push_back(code);
    // These two ranges are the Cyrillic letters; the codes between them are shades, blocks and box
    // lines, many of which must reach column 7 to join their neighbours.
    for (int code = 128; code <= 175; ++code)
        codes.push_back(code);
    for (int code = 224; code <= 241; ++code)
        codes.push_back(code);
    for (const int code : codes)
        EXPECT_TRUE(LitRowsOfColumn(code, 7).empty()) << Named(code);
}

// ---- Cyrillic, control symbols and the symbols at the top ------------------

std::vector<int> CyrillicCodes()
{
    std::vector<int> codes;
    for (int code = 128; code <= 175; ++code)
        codes.push_back(code);
    for (int code = 224; code <= 241; ++code)
        codes.push_back(code);
    return codes;
}

void ExpectAllDifferent(const std::vector<int>& codes, const char* group)
{
    // Starting j after i compares each pair once and no glyph with itself. The 66 Cyrillic codes
    // make 2145 comparisons.
    for (std::size_t i = 0; i < codes.size(); ++i)
        for (std::size_t j = i + 1; j < codes.size(); ++j)
            EXPECT_FALSE(SameGlyph(codes[i], codes[j]))
                << group << ": " << Named(codes[i]) << " and " << Named(codes[j]) << " look alike";
}

TEST(ShellFont, CyrillicLettersAreAllDrawnAndAllDifferent)
{
    const std::vector<int> codes = CyrillicCodes();
    for (const int code : codes)
        EXPECT_FALSE(IsBlank(code)) << Named(code);
    ExpectAllDifferent(codes, "Cyrillic");
}

// Capitals that look like Latin ones are the Latin glyphs themselves.
TEST(ShellFont, CyrillicCapitalsShareTheLatinLookAlikes)
{
    struct Pair { int cyrillic; char latin; };
    // The last row holds small letters, which share their glyphs in the same way. A change to one
    // of these Latin glyphs has to be made in its Cyrillic twin too.
    const Pair pairs[] = {
        {128, 'A'}, {130, 'B'}, {133, 'E'}, {138, 'K'}, {140, 'M'}, {141, 'H'},
        {142, 'O'}, {144, 'P'}, {145, 'C'}, {146, 'T'}, {149, 'X'},
        {160, 'a'}, {165, 'e'}, {174, 'o'}, {224, 'p'}, {225, 'c'}, {227, 'y'}, {229, 'x'},
    };
    for (const Pair& p : pairs)
        EXPECT_TRUE(SameGlyph(p.cyrillic, p.latin)) << Named(p.cyrillic) << " and " << p.latin;
}

TEST(ShellFont, ControlSymbolsAndTopSymbolsAreAllDifferent)
{
    std::vector<int> control;
    // Starts at 1 because code 0 is blank; the range below ends at 254 because 255 is blank too.
    for (int code = 1; code <= 31; ++code)
        control.push_back(code);
    ExpectAllDifferent(control, "control symbols");

    std::vector<int> top;
    for (int code = 242; code <= 254; ++code)
        top.push_back(code);
    ExpectAllDifferent(top, "symbols 242-254");
}

TEST(ShellFont, TrianglesPointTheirWay)
{
    EXPECT_EQ(GlyphOf(16)[6], 0xFE) << "right-pointing: widest row reaches the right";
    EXPECT_TRUE(GlyphPixelLit(16, 0, 1) && !GlyphPixelLit(16, 6, 1)) << "right-pointing: flat side left";
    EXPECT_TRUE(GlyphPixelLit(17, 6, 1) && !GlyphPixelLit(17, 0, 1)) << "left-pointing: flat side right";
    EXPECT_EQ(TopRow(30), 4) << "up-pointing";
    // The mirror axis is row 7, since y and 14 - y add up to 14. Row 4 of the upward triangle must
    // equal row 10 of the downward one, its tip 0x10, and row 10 must equal the wide row 4, 0xFE.
    for (int y = 4; y <= 10; ++y)
        EXPECT_EQ(GlyphOf(30)[y], GlyphOf(31)[14 - y]) << "up-pointing mirrors down-pointing at row " << y;
}

} // namespace
