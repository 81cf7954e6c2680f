#include "platform/text/host_text_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string S(1, StandInCell);
const std::string Mark(1, CutMarkCell);

struct Case {
    const char* name;
    std::string host;
    bool utf8;
    int width;
    std::string cells;   // code page bytes
};

// Host names as the screen shows them: Cyrillic in its code page cells in
// a UTF-8 locale, one stand-in for each character the code page lacks, each
// control character and each byte that does not decode; every byte above
// ASCII a stand-in in any other locale; a name longer than its room cut to
// one cell less and the mark.
const Case kCases[] = {
    {"ascii", "tools.zip", true, 12, "tools.zip"},
    {"cyrillic", "отчёт.txt", true, 12, "\xAE\xE2\xE7\xF1\xE2.txt"},
    {"cyrillic in LANG=C", "ё.t", false, 12, S + S + ".t"},
    {"line feed and tab", "a\nb\tc", true, 12, "a" + S + "b" + S + "c"},
    {"not utf-8", "bad\xff\xfe", true, 12, "bad" + S + S},
    {"a lone lead byte", "x\xd0", true, 12, "x" + S},
    {"an overlong form", "\xc0\xaf", true, 12, S + S},
    {"outside the code page", "caf\xc3\xa9 \xf0\x9f\x98\x80", true, 12, "caf" + S + " " + S},
    {"a C1 control", "\xc2\x85", true, 12, S},
    {"cut", "Release notes 2026.txt", true, 12, "Release not" + Mark},
    {"exactly the room", "123456789012", true, 12, "123456789012"},
    {"cut in cyrillic", "абвгдежзийклм", true, 12, "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA" + Mark},
};

TEST(HostTextCells, NamesAsTheScreenShowsThem)
{
    for (const Case& c : kCases)
        EXPECT_EQ(HostCellsCutOf(c.host, c.width, c.utf8).Str(), c.cells) << c.name;
}

TEST(HostTextCells, EachCellKnowsItsBytes)
{
    std::size_t bytes = 0;
    const std::string host = "ё\xffx\xe2\x82\xac";
    for (const HostCell& cell : HostCellsOf(host, true))
        bytes += cell.bytes;
    EXPECT_EQ(bytes, host.size());
    EXPECT_EQ(HostCellsOf(host, true).size(), 4u);
}

} // namespace
