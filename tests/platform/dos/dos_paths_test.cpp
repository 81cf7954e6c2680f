/*
 * Checks how a DOS path is expanded to its full upper-case form and how a path is cut into
 * directory, name and extension. The expansion runs on a temporary host tree mapped as drives C
 * and D, because its result depends on each drive's current directory and on the names found
 * there. The splitting tests need no tree and work on the text alone.
 */
#include "platform/dos/directories.h"
#include "platform/dos/host_tree.h"
#include "platform/dos_rules/paths.h"
#include "platform/host/path_expansion.h"

namespace {

class DosPaths : public HostTree {
protected:
    void SetUp() override
    {
        HostTree::SetUp();
        MakeDir("c/work/Long Name");
        MakeDir("c/work/отчёт");
        WriteFile("c/work/readme.txt");
        MakeDir("d/deep");
        Start("C=" + Host("c") + ";D=" + Host("d"), "c/work");
    }
};

struct ExpandCase {
    const char* path;
    const char* expanded;
};

TEST_F(DosPaths, ExpandPath)
{
    // Leaves D in its own current directory and returns to C, so that "d:file" gives D:\DEEP\FILE
    // while "readme.txt" still gives C:\WORK\README.TXT.
    ChangeDir("D:\\DEEP");
    ChangeDir("C:");
    const ExpandCase cases[] = {
        {"", "C:\\WORK"},
        {"readme.txt", "C:\\WORK\\README.TXT"},
        {"new.txt", "C:\\WORK\\NEW.TXT"},
        {"..\\x", "C:\\X"},
        {"\\a\\.\\b\\..\\c", "C:\\A\\C"},
        {"..\\..\\..\\x", "C:\\X"},
        {"c:/work/README.TXT", "C:\\WORK\\README.TXT"},
        {"Long Name", "C:\\WORK\\LONGNA~1"},
        {"long name\\inner.txt", "C:\\WORK\\LONGNA~1\\INNER.TXT"},
        {"\xAE\xE2\xE7\xF1\xE2", "C:\\WORK\\\xD0\xBE\xD1\x82\xD1\x87~1"},
        {"missing\\\xAE\xE2\xE7", "C:\\WORK\\MISSING\\\xAE\xE2\xE7"},
        {"*.txt", "C:\\WORK\\*.TXT"},
        {"sub\\", "C:\\WORK\\SUB\\"},
        {"C:", "C:\\WORK"},
        {"C:\\", "C:\\"},
        {"d:", "D:\\DEEP"},
        {"d:file", "D:\\DEEP\\FILE"},
        {"d:\\", "D:\\"},
        {"q:\\abc", "Q:\\ABC"},
        {"q:abc", "Q:\\ABC"},
        {":", "C:\\WORK\\:"},
        {"\\:", "C:\\:"},
        {"c:\\d:x", "C:\\D:X"},
    };
    for (const ExpandCase& c : cases) {
        EXPECT_EQ(ExpandPath(c.path).Str(), c.expanded) << '"' << c.path << '"';
        // A full path must expand to itself: C:\WORK\LONGNA~1 may not be given a second alias.
        EXPECT_EQ(ExpandPath(c.expanded).Str(), c.expanded) << "again: \"" << c.path << '"';
    }
}

// "...." cut to ".." at the 255th character would name the parent directory
// when the expansion is expanded again.
TEST_F(DosPaths, AnExpansionTooLongKeepsItsWholeComponents)
{
    ChangeDir("C:\\WORK");
    std::string levels = "ABCD";
    for (int i = 0; i < 60; ++i)
        levels += "\\ABC";
    const ShortText expanded = ExpandPath(ShortText(levels + "\\....\\X"));
    EXPECT_EQ(expanded.Str(), "C:\\WORK\\" + levels);
    EXPECT_EQ(ExpandPath(expanded), expanded);
}

// The parts joined give back the path, except where a name passes 8 characters or an extension 4
// with its dot: LONGFILENAME.TEXT keeps LONGFILE and .TEX.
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
    const std::string dir = "C:\\" + std::string(70, 'D') + "\\";
    const PathParts parts = SplitPath(ShortText(dir + "NAME.EXT"));
    EXPECT_EQ(parts.Dir.Str(), dir.substr(0, 67));
    EXPECT_EQ(parts.Name.Str(), "NAME");
    EXPECT_EQ(parts.Ext.Str(), ".EXT");
}

} // namespace
