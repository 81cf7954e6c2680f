/*
 * Checks upper-casing of single code page 866 bytes and the conversion of names to and from UTF-8,
 * refused and lossy cases included.
 */
#include "platform/text/code_page_866.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct UpperCase866 {
    unsigned char lower, upper;
};

TEST(CodePage866, UpperCaseOfEveryLetterKind)
{
    // The distance to the capital differs by range: 0x20 from 0xA0, 0x50 from 0xE0, 1 from 0xF1.
    const UpperCase866 cases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'0', '0'}, {0xA0, 0x80},
                                  {0xAF, 0x8F}, {0xE0, 0x90}, {0xEF, 0x9F}, {0xF1, 0xF0}, {0xF7, 0xF6},
                                  {0xF0, 0xF0}, {0xB0, 0xB0}, {0xFF, 0xFF}};
    for (const UpperCase866& c : cases)
        EXPECT_EQ(CodePageUpper(c.lower), c.upper) << "byte " << int(c.lower);
}

TEST(CodePage866, NamesBetweenUtf8AndCodePage)
{
    std::string bytes;
    ASSERT_TRUE(Utf8ToCodePage("Отчёт №1 ░", bytes));
    // The literal is split because a 1 straight after \xFC would be read as part of the escape.
    EXPECT_EQ(bytes, "\x8E\xE2\xE7\xF1\xE2 \xFC" "1 \xB0");
    EXPECT_EQ(CodePageToUtf8(bytes), "Отчёт №1 ░");
    EXPECT_FALSE(Utf8ToCodePage("日本", bytes));
    EXPECT_FALSE(Utf8ToCodePage("caf\xC3", bytes)) << "cut sequence";
    EXPECT_FALSE(Utf8ToCodePage("\xC0\xAF", bytes)) << "overlong slash";
    EXPECT_EQ(Utf8ToCodePageLossy("café"), "caf_");
}

} // namespace
