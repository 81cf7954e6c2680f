#include <gtest/gtest.h>

#include "platform/terminal/glyph_map.h"

namespace {

TEST(GlyphMap, ShowsEachCodeAsTheCharacterItsGlyphDraws)
{
    struct Case {
        int code;
        const char* shell;
        const char* rom;
        const char* ascii;
    };
    const Case cases[] = {
        {0, " ", " ", " "},
        {1, "\u263A", "\u263A", "@"},
        {16, "\u25BA", "\u25BA", ">"},
        {17, "\u25C4", "\u25C4", "<"},
        {31, "\u25BC", "\u25BC", "v"},
        {32, " ", " ", " "},
        {65, "A", "A", "A"},
        {127, "\u2302", "\u2302", "^"},
        {128, "\u0410", "\u0410", "A"},
        {159, "\u042F", "\u042F", "A"},
        {160, "\u0430", "\u0430", "a"},
        {175, "\u043F", "\u043F", "p"},
        {176, "\u2591", "\u2591", "."},
        {179, "\u2502", "\u2502", "|"},
        {196, "\u2500", "\u2500", "-"},
        {201, "\u2554", "\u2554", "+"},
        {205, "\u2550", "\u2550", "="},
        {219, "\u2588", "\u2588", " "},
        {220, "\u2584", "\u2584", " "},
        {223, "\u2580", "\u2580", " "},
        {224, "\u0440", "\u0440", "r"},
        {239, "\u044F", "\u044F", "a"},
        {240, "\u0401", "\u0401", "E"},
        {241, "\u0451", "\u0451", "e"},
        {242, "\u2265", "\u0404", ">"},
        {243, "\u2264", "\u0454", "<"},
        {244, "\u2320", "\u0407", "("},
        {245, "\u2321", "\u0457", ")"},
        {246, "\u00F7", "\u040E", "/"},
        {247, "\u2248", "\u045E", "~"},
        {248, "\u00B0", "\u00B0", "o"},
        {249, "\u2219", "\u2219", "."},
        {250, "\u00B7", "\u00B7", "."},
        {251, "\u221A", "\u221A", "v"},
        {252, "\u00A9", "\u2116", "c"},
        {253, "\u00B2", "\u00A4", "2"},
        {254, "\u25A0", "\u25A0", "o"},
        {255, " ", " ", " "},
    };
    for (const Case& c : cases) {
        const auto code = static_cast<std::uint8_t>(c.code);
        EXPECT_EQ(GlyphFor(code, CharSet::Shell, true), c.shell) << "code " << c.code;
        EXPECT_EQ(GlyphFor(code, CharSet::Rom, true), c.rom) << "code " << c.code;
        EXPECT_EQ(GlyphFor(code, CharSet::Shell, false), c.ascii) << "code " << c.code;
    }
}

// Outside UTF-8 no glyph but the number sign itself is drawn as "#".
TEST(GlyphMap, AsciiDrawingNeverFallsBackToTheNumberSign)
{
    for (int code = 0; code < 256; ++code) {
        for (CharSet set : {CharSet::Rom, CharSet::Shell}) {
            if (code != '#') {
                EXPECT_NE(GlyphFor(static_cast<std::uint8_t>(code), set, false), "#") << "code " << code;
            }
        }
    }
}

TEST(GlyphMap, BlocksAndLinesOutsideUtf8)
{
    struct Case {
        int code;
        bool block;
        char rom, shell;   // line-drawing letters, 0 for none
    };
    // A code is a block, has a letter, or is neither; no row has both. Single and double forms
    // share a letter, as 218 and 201 share l. For 242 and 243 the letter depends on the set, since
    // the ROM set draws Cyrillic letters there.
    const Case cases[] = {
        {31, false, 0, 0},        // the arrow stays the ASCII "v"
        {65, false, 0, 0},
        {176, false, 'h', 'h'},   // light shade: the board of squares
        {177, false, 'a', 'a'},   // the checker board
        {178, true, 0, 0},        // dark shade: mostly its colour
        {179, false, 'x', 'x'},
        {186, false, 'x', 'x'},   // double lines drawn single
        {187, false, 'k', 'k'},
        {192, false, 'm', 'm'},
        {196, false, 'q', 'q'},
        {197, false, 'n', 'n'},
        {201, false, 'l', 'l'},
        {202, false, 'v', 'v'},
        {203, false, 'w', 'w'},
        {204, false, 't', 't'},
        {185, false, 'u', 'u'},
        {217, false, 'j', 'j'},
        {218, false, 'l', 'l'},
        {219, true, 0, 0},
        {220, true, 0, 0},
        {221, true, 0, 0},
        {222, true, 0, 0},
        {223, true, 0, 0},
        {224, false, 0, 0},
        {242, false, 0, 'z'},     // the shell font's greater-or-equal
        {243, false, 0, 'y'},
        {248, false, 'f', 'f'},   // degree
        {250, false, '~', '~'},
    };
    for (const Case& c : cases) {
        const auto code = static_cast<std::uint8_t>(c.code);
        EXPECT_EQ(IsBlockGlyph(code), c.block) << "code " << c.code;
        EXPECT_EQ(LineDrawingLetter(code, CharSet::Rom), c.rom) << "code " << c.code;
        EXPECT_EQ(LineDrawingLetter(code, CharSet::Shell), c.shell) << "code " << c.code;
    }
}

TEST(GlyphMap, EveryGlyphIsOneCharacter)
{
    for (int code = 0; code < 256; ++code) {
        for (CharSet set : {CharSet::Rom, CharSet::Shell}) {
            const std::string_view g = GlyphFor(static_cast<std::uint8_t>(code), set, true);
            const auto lead = static_cast<unsigned char>(g[0]);
            // The first byte of a UTF-8 character tells its length: D0 starts the two bytes of
            // U+0410, E2 the three of U+2554. A size that differs means a cell holds more or less
            // than one character, which would shift the rest of the row. No glyph may need four
            // bytes.
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
            EXPECT_EQ(g.size(), length) << "code " << code;
            EXPECT_EQ(GlyphFor(static_cast<std::uint8_t>(code), set, false).size(), 1u) << "code " << code;
        }
    }
}

} // namespace
