/*
 * Checks how UTF-8 host names become DOS names in code page 866, and the name tests and byte
 * conversions around that. MakeDosNames takes a whole directory at once, because an alias depends
 * on the names beside it, and answers in the order of its input. The numbers themselves follow the
 * sorted host names, so the order of the input must not change which file gets which alias.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page_866.h"
#include "platform/dos_names.h"

namespace {

using Names = std::vector<std::string>;

// "ОТЧЁТ" in code page 866.
const std::string ReportUpper = "\x8E\x92\x97\xF0\x92";

struct AliasCase {
    const char* name;
    Names host;
    Names dos;
};

// In the row of the case twins README.TXT sorts before readme.txt, since capitals have the lower
// bytes, and keeps the plain name although it is listed second. In a.b.c only the last dot parts
// off an extension; the inner one turns into an underscore, which gives A_B~1.C.
const AliasCase kAliases[] = {
    {"valid 8.3 upper-cased", {"readme.txt", "Makefile"}, {"README.TXT", "MAKEFILE"}},
    {"long name", {"Long File Name.txt"}, {"LONGFI~1.TXT"}},
    {"two dots, last extension", {"archive.tar.gz"}, {"ARCHIV~1.GZ"}},
    {"extension cut to three", {"notes.text"}, {"NOTES~1.TEX"}},
    {"leading dot dropped", {".bashrc"}, {"BASHRC~1"}},
    {"spaces dropped", {"my file"}, {"MYFILE~1"}},
    {"forbidden characters", {"a+b=c.txt"}, {"A_B_C~1.TXT"}},
    {"short but inner dot", {"a.b.c"}, {"A_B~1.C"}},
    {"case twins, first sorted owns", {"readme.txt", "README.TXT"}, {"README~1.TXT", "README.TXT"}},
    {"alias skips a real name", {"README~1.TXT", "readme file.txt"}, {"README~1.TXT", "README~2.TXT"}},
    {"numbered in sorted order", {"longname_b.txt", "longname_c.txt", "longname_a.txt"},
     {"LONGNA~2.TXT", "LONGNA~3.TXT", "LONGNA~1.TXT"}},
    {"Cyrillic kept", {"отчёт.txt"}, {ReportUpper + ".TXT"}},
    {"Cyrillic long name", {"отчёт за год.txt"}, {"\x8E\x92\x97\xF0\x92\x87~1.TXT"}},
    {"outside the code page", {"café.txt"}, {"CAF_~1.TXT"}},
    {"invalid UTF-8", {"bad\xFF.txt"}, {"BAD_~1.TXT"}},
};

TEST(DosNames, ValidNamesAndAliases)
{
    for (const AliasCase& c : kAliases)
        EXPECT_EQ(MakeDosNames(c.host), c.dos) << c.name;
}

TEST(DosNames, TenthAliasGivesUpACharacter)
{
    Names host;
    for (char c = '0'; c <= '9'; ++c)
        host.push_back(std::string("longname_") + c + ".txt");
    const Names dos = MakeDosNames(host);
    EXPECT_EQ(dos[0], "LONGNA~1.TXT");
    EXPECT_EQ(dos[8], "LONGNA~9.TXT");
    // The base with its number stays within eight characters: ~9 leaves room for six letters, ~10
    // only for five.
    EXPECT_EQ(dos[9], "LONGN~10.TXT");
}

TEST(DosNames, AliasesStayWhenTheDirectoryOrderChanges)
{
    // Sorted by bytes these run PROJEKT.DOC, Projekt Alpha.doc, projekt beta.doc, projekt.doc. The
    // first is valid and keeps its name, and the others take 1, 2 and 3 in that order.
    const Names forward = {"Projekt Alpha.doc", "projekt beta.doc", "PROJEKT.DOC", "projekt.doc"};
    const Names backward(forward.rbegin(), forward.rend());
    const Names a = MakeDosNames(forward);
    Names b = MakeDosNames(backward);
    // The answers stand in the order of the input, so the second list is turned round before the
    // two are compared.
    std::reverse(b.begin(), b.end());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, (Names{"PROJEK~1.DOC", "PROJEK~2.DOC", "PROJEKT.DOC", "PROJEK~3.DOC"}));
}

struct ShortCase {
    const char* name;
    bool valid;
};

const ShortCase kShortNames[] = {
    {"README.TXT", true}, {"readme.txt", true}, {"A", true}, {"ABCDEFGH.IJK", true},
    {"$KELMO$.BAT", true}, {"FILE~1", true}, {"ABCDEFGHI", false}, {"A.ABCD", false},
    {"A.B.C", false}, {".PROFILE", false}, {"NAME.", false}, {"MY FILE", false},
    {"A+B", false}, {"A*", false}, {"", false}, {"\x8E\x92\x97\xF0\x92.TXT", true},
};

TEST(DosNames, ShortNameTest)
{
    for (const ShortCase& c : kShortNames)
        EXPECT_EQ(IsShortName(c.name), c.valid) << '"' << c.name << '"';
}

struct MaskCase {
    const char* name;
    const char* mask;
    bool matches;
};

const MaskCase kMasks[] = {
    {"README.TXT", "*.*", true},
    {"README", "*.*", true},
    {"README", "*", true},
    {"README.TXT", "*", false},
    {"README.TXT", "*.TXT", true},
    {"README.TXT", "*.txt", true},
    {"README.TXT", "readme.txt", true},
    {"README.TXT", "R?ADME.*", true},
    {"READ.ME", "READ?.*", true},
    {"README.TXT", "READ?.*", false},
    {"README.TXT", "RE*.T*", true},
    {"README.TXT", "*.T", false},
    {"FILE.TX", "FILE.TX?", true},
    {"FILE", "FILE.", true},
    {"FILE.C", "FILE.", false},
    {"A.B", "?.?", true},
    {".", "*.*", true},
    {"..", "*.*", true},
    {"..", "*", true},
    {"README.TXT", "", false},
    {"LONGNAME.TXT", "LONGNAMEXYZ.TXT", true},
    {"\x8E\x92\x97\xF0\x92.TXT", "\xAE\xE2\xE7\xF1\xE2.*", true},
};

TEST(DosNames, WildcardMasks)
{
    for (const MaskCase& c : kMasks)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " against " << c.mask;
}

TEST(DosNames, CaseBlindCoversCyrillic)
{
    EXPECT_TRUE(SameName("readme.txt", "README.TXT"));
    EXPECT_TRUE(SameName("\xAE\xE2\xE7\xF1\xE2", ReportUpper)) << "отчёт / ОТЧЁТ";
    EXPECT_FALSE(SameName("README.TXT", "README.TX"));
    EXPECT_FALSE(SameName("\xB0", "\x80")) << "box drawing is no letter";
}

struct UpperCase866 {
    // Unsigned, because 0xA0 and above in braces would not fit a signed char and would not
    // compile.
    unsigned char lower, upper;
};

TEST(CodePage866, UpperCaseOfEveryLetterKind)
{
    // Lower case lies at three distances from upper case: 0x20 for ASCII and 0xA0 to 0xAF, 0x50
    // for 0xE0 to 0xEF, and 1 for the pairs from 0xF0 on. The rows take both ends of the blocks,
    // and bytes that must stay as they are.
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
    // The literal is split before the 1, which would otherwise be read as a further digit of the
    // hex escape.
    EXPECT_EQ(bytes, "\x8E\xE2\xE7\xF1\xE2 \xFC" "1 \xB0");
    EXPECT_EQ(CodePageToUtf8(bytes), "Отчёт №1 ░");
    EXPECT_FALSE(Utf8ToCodePage("日本", bytes));
    EXPECT_FALSE(Utf8ToCodePage("caf\xC3", bytes)) << "cut sequence";
    // Put together without a length check, these two bytes would give 0x2F, the slash.
    EXPECT_FALSE(Utf8ToCodePage("\xC0\xAF", bytes)) << "overlong slash";
    EXPECT_EQ(Utf8ToCodePageLossy("café"), "caf_");
}

} // namespace
