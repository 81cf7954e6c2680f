/*
 * Checks how the sixteen VGA colours become terminal colour parameters. A depth is chosen from
 * what the terminal announces, and that depth then decides the form of the foreground and
 * background strings: direct RGB, an entry of the 256-colour palette, or one of the sixteen basic
 * codes. The expected strings are bare parameters, without the escape introducer or the final m.
 */
#include <gtest/gtest.h>

#include "platform/terminal/colour_map.h"

namespace {

TEST(ColourMap, ChoosesTheDepthFromTerminfoAndColorterm)
{
    struct Case {
        const char* name;
        int colours;
        bool rgb;
        const char* colorTerm;
        ColourDepth depth;
    };
    // Either sign of direct colour outweighs a small colour count: "24bit" lifts a terminal of 8
    // colours to Direct. The value "yes" is no such sign, so 88 colours fall back to Basic16.
    const Case cases[] = {
        {"256 colours", 256, false, "", ColourDepth::Palette256},
        {"COLORTERM truecolor", 256, false, "truecolor", ColourDepth::Direct},
        {"COLORTERM 24bit", 8, false, "24bit", ColourDepth::Direct},
        {"terminfo RGB", 8, true, "", ColourDepth::Direct},
        {"direct-colour entry", 0x1000000, false, "", ColourDepth::Direct},
        {"16 colours", 16, false, "", ColourDepth::Basic16},
        {"8 colours get the 16", 8, false, "", ColourDepth::Basic16},
        {"no colours named get the 16", -1, false, "", ColourDepth::Basic16},
        {"88 colours get the 16", 88, false, "yes", ColourDepth::Basic16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseColourDepth(c.colours, c.rgb, c.colorTerm), c.depth) << c.name;
}

// Direct colour names black and white by the palette entries of exactly
// their colour, which are shorter.
TEST(ColourMap, GivesEachVgaColourInEveryDepth)
{
    struct Case {
        int vga;
        const char* direct;
        const char* palette;
        const char* basic16;
        const char* background16;
    };
    // VGA counts blue as 1 and red as 4, the terminal codes the other way round, hence 1 gives 34
    // and 4 gives 31. Basic backgrounds are the foreground code plus 10, for bright colours too:
    // 90 becomes 100.
    const Case cases[] = {
        {0, "38;5;16", "38;5;16", "30", "40"},
        {1, "38;2;0;0;170", "38;5;19", "34", "44"},
        {2, "38;2;0;170;0", "38;5;34", "32", "42"},
        {3, "38;2;0;170;170", "38;5;37", "36", "46"},
        {4, "38;2;170;0;0", "38;5;124", "31", "41"},
        {5, "38;2;170;0;170", "38;5;127", "35", "45"},
        {6, "38;2;170;85;0", "38;5;130", "33", "43"},
        {7, "38;2;170;170;170", "38;5;248", "37", "47"},
        {8, "38;2;85;85;85", "38;5;240", "90", "100"},
        {9, "38;2;85;85;255", "38;5;63", "94", "104"},
        {10, "38;2;85;255;85", "38;5;83", "92", "102"},
        {11, "38;2;85;255;255", "38;5;87", "96", "106"},
        {12, "38;2;255;85;85", "38;5;203", "91", "101"},
        {13, "38;2;255;85;255", "38;5;207", "95", "105"},
        {14, "38;2;255;255;85", "38;5;227", "93", "103"},
        {15, "38;5;231", "38;5;231", "97", "107"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ForegroundParams(c.vga, ColourDepth::Direct), c.direct) << "colour " << c.vga;
        EXPECT_EQ(ForegroundParams(c.vga, ColourDepth::Palette256), c.palette) << "colour " << c.vga;
        EXPECT_EQ(ForegroundParams(c.vga, ColourDepth::Basic16), c.basic16) << "colour " << c.vga;
        EXPECT_EQ(BackgroundParams(c.vga, ColourDepth::Basic16), c.background16) << "colour " << c.vga;
    }
}

TEST(ColourMap, BackgroundsUseTheirOwnSelectors)
{
    EXPECT_EQ(BackgroundParams(8, ColourDepth::Direct), "48;2;85;85;85");
    EXPECT_EQ(BackgroundParams(8, ColourDepth::Palette256), "48;5;240");
    EXPECT_EQ(BackgroundParams(8, ColourDepth::Basic16), "100") << "bright backgrounds with the 16 colours";
}

TEST(ColourMap, PaletteEntriesAreTheCubeAndTheGreyRamp)
{
    // Cube entries are 16 + 36r + 6g + b with levels 0 to 5, so 130 is r=3, g=1, b=0, that is AF,
    // 5F, 00. From 232 on, greys rise by 10 from 8, which makes 255 come to 8 + 23 * 10 = 238.
    EXPECT_EQ(PaletteRgb(16), (Rgb{0, 0, 0}));
    EXPECT_EQ(PaletteRgb(130), (Rgb{0xAF, 0x5F, 0x00}));
    EXPECT_EQ(PaletteRgb(231), (Rgb{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(PaletteRgb(232), (Rgb{8, 8, 8}));
    EXPECT_EQ(PaletteRgb(255), (Rgb{238, 238, 238}));
}

} // namespace
