/*
 * Checks the DOS name rules on text alone, without a drive: which names have the 8.3 form, which
 * names a mask meets, and when two names are the same. Cyrillic names are written as escaped bytes
 * of code page 866, so they do not depend on the encoding of the source.
 */
#include "platform/dos_rules/names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "ОТЧЁТ" in code page 866.
const std::string ReportUpper = "\x8E\x92\x97\xF0\x92";

struct ShortCase {
    const char* name;
    bool valid;
};

// A dot needs text on both sides, so .PROFILE and NAME. are refused.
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

// *.* meets names without an extension too, while * meets only those. READ?.* takes READ.ME, the
// question mark standing for nothing, but not README.TXT, which has two letters more. A mask's
// name counts to 8 characters, so LONGNAMEXYZ.TXT meets LONGNAME.TXT.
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

} // namespace
