/*
 * Runs the text helpers through edge cases and compares whole results. The rows of kTexts go
 * through Apply, which picks the helper by the row's Op, while in-place upper-casing, digit
 * grouping and the cutting of long texts are called directly. The limit behind many cases is the
 * 255 characters a ShortText holds: what goes past it is cut from the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/short_text.h"
#include "platform/text/text_utils.h"

namespace {

enum class Op { Upper, Lower, Trim, PadRight, PadLeft };

struct TextCase {
    const char* name;
    Op op;
    std::string text;
    // Read only by the two padding operations; the other rows leave it 0.
    int width;
    std::string result;
};

// The characters just outside a to z and A to Z must stay, as must bytes above ASCII. Trim takes
// spaces only, so a final tab also protects the spaces before it. Padding to 300 stops at 255,
// which leaves 254 blanks beside the one letter. The literal with 0xFF is split because the A
// after it would be read as another hex digit.
const TextCase kTexts[] = {
    {"upper ASCII", Op::Upper, "abc-xyz 09", 0, "ABC-XYZ 09"},
    {"upper leaves Cyrillic", Op::Upper, "\xA0\xAF\xE0 a\x80", 0, "\xA0\xAF\xE0 A\x80"},
    {"upper of empty", Op::Upper, "", 0, ""},
    {"upper edges of the range", Op::Upper, "`az{", 0, "`AZ{"},
    {"lower ASCII", Op::Lower, "README.TXT", 0, "readme.txt"},
    {"lower leaves Cyrillic", Op::Lower, "\x80\x8F\x90Z", 0, "\x80\x8F\x90z"},
    {"lower of empty", Op::Lower, "", 0, ""},
    {"lower edges of the range", Op::Lower, "@AZ[", 0, "@az["},
    {"trim only blanks", Op::Trim, "   ", 0, ""},
    {"trim both ends", Op::Trim, " A B ", 0, "A B"},
    {"trim keeps a final tab", Op::Trim, "  A\t", 0, "A\t"},
    {"trim keeps tab and spaces before it", Op::Trim, "A  \t", 0, "A  \t"},
    {"trim leaves 0xFF", Op::Trim, "\xFF" "A\xFF", 0, "\xFF" "A\xFF"},
    {"trim of empty", Op::Trim, "", 0, ""},
    {"pad right", Op::PadRight, "ABC", 5, "ABC  "},
    {"pad right never cuts", Op::PadRight, "ABCDEF", 3, "ABCDEF"},
    {"pad right to zero", Op::PadRight, "AB", 0, "AB"},
    {"pad right negative width", Op::PadRight, "AB", -5, "AB"},
    {"pad right to 12", Op::PadRight, "readme.txt", 12, "readme.txt  "},
    {"pad left", Op::PadLeft, "12", 5, "   12"},
    {"pad left never cuts", Op::PadLeft, "123456", 3, "123456"},
    {"pad left of empty", Op::PadLeft, "", 2, "  "},
    {"pad right over 255 stops at 255", Op::PadRight, "A", 300, "A" + std::string(254, ' ')},
    {"pad left over 255 stops at 255", Op::PadLeft, "A", 300, std::string(254, ' ') + "A"},
};

// The text becomes a ShortText before the helper sees it, and the widths in the table, from -5 to
// 300, fit the 16-bit parameter.
ShortText Apply(const TextCase& c)
{
    const ShortText text(c.text);
    switch (c.op) {
    case Op::Upper:
        return UpperCase(text);
    case Op::Lower:
        return LowerCase(text);
    case Op::Trim:
        return Trim(text);
    case Op::PadRight:
        return PadRight(text, static_cast<std::int16_t>(c.width));
    case Op::PadLeft:
        return PadLeft(text, static_cast<std::int16_t>(c.width));
    }
    // Reached only by an Op value outside the enumeration; each named one returns above.
    return {};
}

TEST(TextUtils, EdgeCases)
{
    for (const TextCase& c : kTexts)
        EXPECT_EQ(Apply(c).Str(), c.result) << c.name;
}

// Every byte value at every place of an eight-byte word, and a text longer
// than 255: storing in place gives what UpperCase gives.
TEST(TextUtils, StoreUpperCaseIsUpperCaseInPlace)
{
    std::string bytes;
    // 7 shares no factor with 256, so the first 256 steps give each byte value once; the other 44
    // take the text past 255.
    for (int i = 0; i < 300; ++i)
        bytes.push_back(static_cast<char>(i * 7 % 256));
    // Dropping up to seven leading bytes shifts the others through the places of a word; the
    // shortest text still has 293 bytes.
    for (std::size_t from = 0; from < 8; ++from) {
        const std::string text = bytes.substr(from);
        // The old content shows that both text and length are replaced, not added to.
        ShortText stored("held text");
        StoreUpperCase(stored, text);
        EXPECT_EQ(stored.Str(), UpperCase(ShortText(text)).Str()) << "from " << from;
    }
    ShortText empty("held");
    StoreUpperCase(empty, "");
    EXPECT_TRUE(empty.Empty());
}

struct GroupCase {
    std::int64_t value;
    const char* text;
};

TEST(TextUtils, GroupThousandsMarksEveryGroup)
{
    // Groups count from the right, so 999 gets no mark and 1000 gets one. The last value does not
    // fit in 32 bits.
    const GroupCase cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {123456789, "123,456,789"},
        {1234567890, "1,234,567,890"},
        {5368709120, "5,368,709,120"},
    };
    for (const GroupCase& c : cases)
        EXPECT_EQ(GroupThousands(c.value).Str(), c.text) << c.value;
}

TEST(ShortText, EveryLengtheningCutsAt255)
{
    const std::string long300(300, 'x');
    EXPECT_EQ(ShortText(long300).Length(), 255) << "construction";

    ShortText appended(std::string(250, 'a'));
    // 250 + 9 makes 259, so the last four letters are lost.
    appended += ShortText("bcdefghij");
    EXPECT_EQ(appended.Str(), std::string(250, 'a') + "bcdef") << "append";

    const ShortText joined = ShortText(std::string(200, 'a')) + ShortText(std::string(200, 'b'));
    EXPECT_EQ(joined.Str(), std::string(200, 'a') + std::string(55, 'b')) << "join";

    ShortText inserted(std::string(254, 'a'));
    // Position 1 is the front: 254 + 3 makes 257, and the two characters over come off the old
    // text's end.
    Insert("XYZ", inserted, 1);
    EXPECT_EQ(inserted.Str(), "XYZ" + std::string(252, 'a')) << "insert keeps the front";
}

} // namespace
