/*
 * Checks the two helpers that take a table line apart: IsWord, which compares a keyword without
 * regard to case, and SplitTableLine, which cuts a line into keyword and value.
 */
#include <gtest/gtest.h>

#include "areas/table_line.h"

namespace {

TEST(TableLine, KeywordsMatchInEitherCaseAndNothingElse)
{
    struct Case {
        const char* text;
        const char* word;
        bool same;
    };
    // The control characters differ from the right letter only in high bits: \x01 is 'A' (0x41)
    // without 0x40. Ignoring more than the case bit 0x20 would let them match.
    const Case cases[] = {
        {"PATH", "PATH", true},
        {"pAtH", "PATH", true},
        {"downlinks", "DOWNLINKS", true},
        {"DownLinkS", "DOWNLINKS", true},
        {"SEMAPHORX", "SEMAPHORE", false},
        {"XEMAPHORE", "SEMAPHORE", false},
        {"SEMAP\x08ORE", "SEMAPHORE", false},
        {"P\x01TH", "PATH", false},
        {"PATHS", "PATH", false},
        {"PAT", "PATH", false},
        {"", "PATH", false},
        {"AREA\t", "AREA", false},
        {"a", "A", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWord(c.text, c.word), c.same) << c.text << " / " << c.word;
}

TEST(TableLine, SplitsKeywordAndValueInPlace)
{
    struct Case {
        const char* line;
        const char* keyword;
        const char* value;
    };
    // A blank or a semicolon ends the keyword, a tab does not. A leading semicolon leaves the
    // keyword empty.
    const Case cases[] = {
        {"PATH C:\\A", "PATH", "C:\\A"},
        {"   Comment   New files ; daily  ", "Comment", "New files ; daily"},
        {"PATH;X", "PATH", ";X"},
        {";PATH D:\\OLD", "", ";PATH D:\\OLD"},
        {"AREA\tA", "AREA\tA", ""},
        {"    ", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const TableLine split = SplitTableLine(c.line);
        EXPECT_EQ(split.keyword, c.keyword) << c.line;
        EXPECT_EQ(split.value, c.value) << c.line;
    }
}

} // namespace
