/*
 * Checks how CheckPathNames judges a DOS path against a temporary drive: each case gives a path
 * and the fault expected from one of its components, or none. The files are chosen so that some
 * short names have one owner and others have rivals. Relative paths are judged together with the
 * current directory, so those tests change directory before they ask.
 */
#include <gtest/gtest.h>

#include "support/temp_drive.h"

namespace {

// Needs a host file system that tells case apart, since TWINS holds two files whose names differ
// only in case.
class PathNames : public ::testing::Test {
protected:
    TempDrive drive;

    void SetUp() override
    {
        for (const char* file : {"UPLOAD/tools.zip", "UPLOAD/Release notes 2026.txt", "UPLOAD/nul.txt",
                                 "UPLOAD/отчёт.txt", "UPLOAD/a+b.txt", "TWINS/Tools.zip", "TWINS/tools.zip",
                                 "MANY/Release notes 2025.txt", "MANY/Release notes 2026.txt",
                                 "Long Directory/file.txt", "Long Directory 2/file.txt", "отчёты/file.txt"})
            drive.WriteFile(file, file);
    }
};

struct PathCase {
    const char* path;
    NameFault fault;
};

// In UPLOAD one long name shortens to RELEAS~1.TXT, so it passes; in MANY two do, so the same
// alias is Shared. Wildcards pass even in TWINS, but a character DOS forbids beside a wildcard is
// still Invalid.
const PathCase kPaths[] = {
    {"C:\\UPLOAD\\TOOLS.ZIP", NameFault::None},
    {"c:\\upload\\tools.zip", NameFault::None},
    {"C:\\UPLOAD\\RELEAS~1.TXT", NameFault::None},
    {"C:\\MANY\\..\\UPLOAD\\.\\TOOLS.ZIP", NameFault::None},
    {"C:\\UPLOAD\\*.ZIP", NameFault::None},
    {"C:\\TWINS\\*.*", NameFault::None},
    {"C:\\UPLOAD\\A+*.TXT", NameFault::Invalid},
    {"C:\\UPLOAD\\*.T?T", NameFault::None},
    {"C:\\UPLOAD\\Release notes 2026.txt", NameFault::Invalid},
    {"C:\\TWINS\\TOOLS.ZIP", NameFault::Shared},
    {"C:\\TWINS\\TOOLS~1.ZIP", NameFault::Shared},
    {"C:\\MANY\\RELEAS~1.TXT", NameFault::Shared},
    {"C:\\UPLOAD\\NUL.TXT", NameFault::Device},
    {"C:\\UPLOAD\\\x8E\x92\x97\xF0\x92.TXT", NameFault::NotAscii},
    {"C:\\UPLOAD\\A+B.TXT", NameFault::Invalid},
    {"C:\\UPLOAD\\NOTHERE.TXT", NameFault::Invalid},
    {"C:\\LONGDI~1\\FILE.TXT", NameFault::Shared},
    {"C:\\LONGDI~2\\*.*", NameFault::Shared},
    {"C:\\\x8E\x92\x97\xF0\x92\x9B\\FILE.TXT", NameFault::NotAscii},
};

TEST_F(PathNames, EveryComponentIsLookedAt)
{
    for (const PathCase& c : kPaths)
        EXPECT_EQ(CheckPathNames(c.path), c.fault) << c.path;
}

TEST_F(PathNames, RelativePathsLookAtTheCurrentDirectoryToo)
{
    ChangeDir("C:\\LONGDI~1");
    // The file name itself is unique; the fault comes from the current directory, whose alias two
    // long directory names compete for.
    EXPECT_EQ(CheckPathNames("FILE.TXT"), NameFault::Shared);
    ChangeDir("C:\\UPLOAD");
    EXPECT_EQ(CheckPathNames("TOOLS.ZIP"), NameFault::None);
    EXPECT_EQ(CheckPathNames("..\\TWINS\\TOOLS.ZIP"), NameFault::Shared);
}

// A name that stood alone when the system went into its directory may have
// got a rival since; the directory is read afresh.
TEST_F(PathNames, AFileAddedLaterMakesANameShared)
{
    drive.WriteFile("UPLOAD/Release notes 2025.txt", "rival");
    EXPECT_EQ(CheckPathNames("C:\\UPLOAD\\RELEAS~1.TXT"), NameFault::Shared);
}

} // namespace
