/*
 * Expands DOS paths against a small tree with two drives and compares the full result. The fixture
 * builds the tree and starts the services in C's WORK directory, and each test then sets the
 * current directories it relies on. Results are expanded again, because an expansion must expand
 * to itself.
 */
#include "platform/dos/directories.h"
#include "platform/dos/host_tree.h"
#include "platform/host/path_expansion.h"

namespace {

class DosPaths : public HostTree {
protected:
    void SetUp() override
    {
        // The base set-up creates the root that the calls below build on.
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
    // Each drive keeps its own current directory: after the return to C:, d:file still expands to
    // D:\DEEP\FILE.
    ChangeDir("D:\\DEEP");
    ChangeDir("C:");
    // The Cyrillic name comes in as code page bytes, but its alias is cut from the host's UTF-8:
    // three letters fill six bytes before ~1.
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
        EXPECT_EQ(ExpandPath(c.expanded).Str(), c.expanded) << "again: \"" << c.path << '"';
    }
}

// "...." cut to ".." at the 255th character would name the parent directory
// when the expansion is expanded again.
TEST_F(DosPaths, AnExpansionTooLongKeepsItsWholeComponents)
{
    ChangeDir("C:\\WORK");
    // The levels take 4 + 60 * 4 = 244 characters, 252 after C:\WORK\, so a plain cut at 255 would
    // keep just \.. of the next component.
    std::string levels = "ABCD";
    for (int i = 0; i < 60; ++i)
        levels += "\\ABC";
    const ShortText expanded = ExpandPath(ShortText(levels + "\\....\\X"));
    EXPECT_EQ(expanded.Str(), "C:\\WORK\\" + levels);
    EXPECT_EQ(ExpandPath(expanded), expanded);
}

} // namespace
