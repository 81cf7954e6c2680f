/*
 * Checks how SplitPath cuts a path by its text alone, with no drives mapped. The directory ends
 * after the last slash, backslash or drive colon, and the extension begins at the first dot after
 * that.
 */
#include "platform/dos_rules/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SplitCase {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
};

TEST(SplitPath, TakesDirectoryNameAndExtension)
{
    const SplitCase cases[] = {
        {"C:\\DIR\\FILE.TXT", "C:\\DIR\\", "FILE", ".TXT"},
        {"FILE", "", "FILE", ""},
        {"C:FILE.TXT", "C:", "FILE", ".TXT"},
        {"C:\\", "C:\\", "", ""},
        {"A.B.C", "", "A", ".B.C"},
        {"C:\\DIR.X\\NAME", "C:\\DIR.X\\", "NAME", ""},
        {"LONGFILENAME.TEXT", "", "LONGFILE", ".TEX"},
        {".PROFILE", "", "", ".PRO"},
        {"C:/DIR/FILE.TXT", "C:/DIR/", "FILE", ".TXT"},
        {"", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        const PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.Dir.Str(), c.dir) << c.path;
        EXPECT_EQ(parts.Name.Str(), c.name) << c.path;
        EXPECT_EQ(parts.Ext.Str(), c.ext) << c.path;
    }
}

TEST(SplitPath, KeepsSixtySevenCharactersOfTheDirectory)
{
    // Of these 74 characters 67 are kept, which drops six letters and the closing backslash; the
    // name and extension after them must still come through whole.
    const std::string dir = "C:\\" + std::string(70, 'D') + "\\";
    const PathParts parts = SplitPath(ShortText(dir + "NAME.EXT"));
    EXPECT_EQ(parts.Dir.Str(), dir.substr(0, 67));
    EXPECT_EQ(parts.Name.Str(), "NAME");
    EXPECT_EQ(parts.Ext.Str(), ".EXT");
}

} // namespace
