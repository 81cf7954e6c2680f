/*
 * Checks how DOS drives are laid over host directories: which letter a directory gets, what the
 * current directory of a drive is, and which paths are refused. A test builds a small host tree,
 * starts the DOS services with a drive map and a host start directory, then moves about with
 * ChangeDir. The outcome is read from the DOS side with GetCurrentDir and often from the host side
 * with HostCwd, since the two must move together. Unchecked calls leave their error for
 * TakeIoError, while a checked failure ends the run and is caught by EndStatus.
 */
#include <unistd.h>

#include <filesystem>

#include "platform/dos/directories.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/drives.h"
#include "platform/dos/errors.h"
#include "platform/dos/host_tree.h"
#include "platform/dos/start.h"
#include "platform/dos/text_files.h"
#include "platform/host/host_drives.h"

namespace {

// Asks the host itself, so a ChangeDir that changed just the DOS idea of the current directory
// would be noticed.
std::string HostCwd()
{
    return std::filesystem::current_path().string();
}

class DosDrives : public HostTree {};

TEST_F(DosDrives, MapGivesDrivesAndTheStartDrive)
{
    MakeDir("c/work/sub");
    MakeDir("d");
    // The lower-case "d" must count as drive D.
    Start("C=" + Host("c") + ";d=" + Host("d"), "c/work/sub");
    EXPECT_EQ(GetCurrentDir(), "C:\\WORK\\SUB");
    ChangeDir("D:");
    EXPECT_EQ(GetCurrentDir(), "D:\\");
    EXPECT_EQ(HostCwd(), Host("d"));
}

// Both C and F hold the start directory; F lies deeper, so the result is F:\FILES and not
// C:\FIDO\FILES.
TEST_F(DosDrives, DeepestMappedDirectoryHoldsTheStart)
{
    MakeDir("c/fido/files");
    Start("C=" + Host("c") + ";F=" + Host("c/fido"), "c/fido/files");
    EXPECT_EQ(GetCurrentDir(), "F:\\FILES");
}

TEST_F(DosDrives, UnmappedStartJoinsTheHostRootAsFirstFreeLetter)
{
    MakeDir("c");
    MakeDir("elsewhere");
    Start("C=" + Host("c"), "elsewhere");
    const ShortText current = GetCurrentDir();
    EXPECT_EQ(Left(current, 3), "D:\\");
    // Drive numbers count from A as 1, so 4 is D.
    EXPECT_TRUE(IsValidDrive(4));
    // "elsewhere" has nine letters, one too many for a DOS name, so its first six and "~1" stand
    // for it. The directories above it depend on where the temporary tree lies, hence the search
    // for a part.
    EXPECT_NE(Pos("\\ELSEWH~1", current), 0) << current.Str();
}

TEST_F(DosDrives, WithoutTheVariableCIsTheHostRoot)
{
    MakeDir("here");
    // The start directory is set by hand because Start would be given a map, and this case needs
    // the variable absent.
    std::filesystem::current_path(root / "here");
    unsetenv("KELMOPAD_DRIVES");
    StartDosServices();
    EXPECT_EQ(GetCurrentDir().At(1), 'C');
    ChangeDir("\\");
    EXPECT_EQ(GetCurrentDir(), "C:\\");
    EXPECT_EQ(HostCwd(), "/");
}

TEST_F(DosDrives, MalformedEntryIsReportedAndEndsTheRun)
{
    const char* bad[] = {"X", "CC=/tmp", "1=/tmp", "C=", "C:/tmp",
                         "C=/tmp:D=/var", "C=/tmp,d=/var", "C=/tmp E=/var"};   // entries run together
    for (const char* entry : bad) {
        // A good entry stands in front, so the message must pick out the bad one and quote it
        // whole.
        setenv("KELMOPAD_DRIVES", (std::string("D=/;") + entry).c_str(), 1);
        EXPECT_EQ(EndStatus([] { StartDosServices(); }), 1) << entry;
        EXPECT_EQ(TakeStandardOutput(),
                  std::string("\n(!) Bad drive map entry \"") + entry + "\" in KELMOPAD_DRIVES.\n")
            << entry;
    }
}

// A colon, comma or blank points to run-together entries when a letter and "=" follow it. In "a:b"
// no "=" follows, and in "x,1=y z" a digit does, so both are plain directory names.
TEST_F(DosDrives, SeparatorsWithoutALetterAndEqualsSignStayInTheDirectory)
{
    MakeDir("a:b");
    MakeDir("x,1=y z");
    Start("C=" + Host("a:b") + ";D=" + Host("x,1=y z"), "a:b");
    EXPECT_EQ(GetCurrentDir().Str(), "C:\\");
    EXPECT_TRUE(IsValidDrive(4));
}

// D is in the map but its directory does not exist; Q is not in the map at all. Both give the same
// error, and the failed changes leave the current directory alone.
TEST_F(DosDrives, MissingDirectoryIsAnInvalidDrive)
{
    MakeDir("c");
    Start("C=" + Host("c") + ";D=" + Host("gone"), "c");
    EXPECT_FALSE(IsValidDrive(4));
    ChangeDir("D:", IoMode::Unchecked);
    EXPECT_EQ(TakeIoError(), ErrInvalidDrive);
    ChangeDir("Q:\\", IoMode::Unchecked);
    EXPECT_EQ(TakeIoError(), ErrInvalidDrive);
    EXPECT_EQ(GetCurrentDir(), "C:\\");
}

TEST_F(DosDrives, CountsStopAtTheFirstGap)
{
    MakeDir("x");
    const std::string x = Host("x");
    // B and E are the gaps: the floppy count ends after A, and the hard drive count after C and D,
    // although F is still a valid drive.
    Start("A=" + x + ";C=" + x + ";D=" + x + ";F=" + x, "x");
    const DriveCounts counts = CountMappedDrives();
    EXPECT_EQ(counts.Floppies, 1);
    EXPECT_EQ(counts.HardDrives, 2);
    // All four letters share the start directory, so the test does not insist on which of them
    // becomes current.
    EXPECT_TRUE(IsValidDrive(CurrentDrive()));
    EXPECT_TRUE(IsValidDrive(6));
    EXPECT_FALSE(IsValidDrive(5));
    EXPECT_FALSE(IsValidDrive(27));
}

TEST_F(DosDrives, EachDriveKeepsItsCurrentDirectory)
{
    MakeDir("c/one");
    MakeDir("d/two/three");
    Start("C=" + Host("c") + ";D=" + Host("d"), "c");
    ChangeDir("D:\\TWO\\THREE");
    EXPECT_EQ(GetCurrentDir(), "D:\\TWO\\THREE");
    // A path without a backslash after the colon starts from that drive's own current directory,
    // here C:\, even while D is current; the change also makes C current.
    ChangeDir("C:one");
    EXPECT_EQ(GetCurrentDir(), "C:\\ONE");
    EXPECT_EQ(HostCwd(), Host("c/one"));
    ChangeDir("D:");
    EXPECT_EQ(GetCurrentDir(), "D:\\TWO\\THREE") << "the drive alone keeps its directory";
    EXPECT_EQ(HostCwd(), Host("d/two/three"));
    ChangeDir("..");
    EXPECT_EQ(GetCurrentDir(), "D:\\TWO");
    ChangeDir("C:");
    EXPECT_EQ(GetCurrentDir(), "C:\\ONE");
}

TEST_F(DosDrives, ChangeDirErrors)
{
    MakeDir("c/dir");
    WriteFile("c/dir/file.txt");
    Start("C=" + Host("c"), "c");
    struct Case {
        const char* path;
        int error;
    };
    // An empty path is no error, a file cannot serve as a directory, nothing lies above the root,
    // and a forward slash at the end is accepted.
    const Case cases[] = {
        {"", 0},
        {"NOWHERE", ErrPathNotFound},
        {"DIR\\FILE.TXT", ErrPathNotFound},
        {"DIR\\FILE.TXT\\DEEPER", ErrPathNotFound},
        {"\\..", ErrPathNotFound},
        {"1:\\", ErrInvalidDrive},
        {"dir/", 0},
    };
    for (const Case& c : cases) {
        // Back to the root first, so that the relative paths do not depend on the case before.
        ChangeDir("C:\\");
        ChangeDir(c.path, IoMode::Unchecked);
        EXPECT_EQ(TakeIoError(), c.error) << '"' << c.path << '"';
    }
}

TEST_F(DosDrives, CheckedChangeDirStopsWithError3)
{
    MakeDir("c");
    Start("C=" + Host("c"), "c");
    // The error number, 3, is also the status the run ends with.
    EXPECT_EQ(EndStatus([] { ChangeDir("C:\\MISSING"); }), ErrPathNotFound);
    EXPECT_EQ(TakeStandardOutput().rfind("Runtime error 003 at ", 0), 0u);
    EXPECT_EQ(GetCurrentDir(), "C:\\");
}

// Ten levels of "\ABCDEFGH" below "C:" make a DOS path of 92 characters,
// past both path limits; F.TXT lies at the bottom.
struct DeepTree {
    std::string dosPath = "C:";
    std::string hostPath = "c";
};

// The host path is relative to the tree, as Start and Host take it; the DOS path has no backslash
// at its end, so callers add one before a file name.
DeepTree MakeDeepTree(const TempHostDir& tree)
{
    DeepTree deep;
    for (int i = 0; i < 10; ++i) {
        deep.dosPath += "\\ABCDEFGH";
        deep.hostPath += "/ABCDEFGH";
    }
    tree.WriteFile(deep.hostPath + "/F.TXT", "ok");
    return deep;
}

TEST_F(DosDrives, ChangeDirReturnsToADirectoryPastThePathLimits)
{
    const DeepTree deep = MakeDeepTree(*this);
    ASSERT_GT(deep.dosPath.size(), 79u);
    Start("C=" + Host("c"), deep.hostPath);

    const ShortText startDir = GetCurrentDir();
    EXPECT_EQ(startDir.Str(), deep.dosPath) << "started there";
    ChangeDir("C:\\");
    ChangeDir(startDir, IoMode::Unchecked);
    EXPECT_EQ(TakeIoError(), 0) << "back to the start directory";
    EXPECT_EQ(HostCwd(), Host(deep.hostPath)) << "back to the start directory";

    // Five levels make 46 characters without the drive, and the rest go one name at a time, so no
    // single argument is long while the directory reached is.
    ChangeDir("\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH");
    for (int i = 0; i < 5; ++i)
        ChangeDir("ABCDEFGH");
    const ShortText walked = GetCurrentDir();
    EXPECT_EQ(walked.Str(), deep.dosPath) << "walked down in short steps";
    ChangeDir("\\");
    ChangeDir(walked, IoMode::Unchecked);
    EXPECT_EQ(TakeIoError(), 0) << "back to where the walk ended";
    EXPECT_EQ(HostCwd(), Host(deep.hostPath)) << "back to where the walk ended";
}

// Unlike directories in ChangeDir, files this deep are refused, even F.TXT, which exists.
TEST_F(DosDrives, FilePathsPastThePathLimitsAreNotFound)
{
    const std::string dosPath = MakeDeepTree(*this).dosPath;
    Start("C=" + Host("c"), "c");
    TextFile file;
    OpenText(file, ShortText(dosPath + "\\F.TXT"), IoMode::Unchecked);
    EXPECT_EQ(TakeIoError(), ErrPathNotFound) << "open";
    CreateText(file, ShortText(dosPath + "\\NEW.TXT"), IoMode::Unchecked);
    EXPECT_EQ(TakeIoError(), ErrPathNotFound) << "create";
    DirEntry entry;
    EXPECT_EQ(SearchFirst(ShortText(dosPath + "\\*.*"), AttrDirectory, entry), ErrPathNotFound) << "search";
    EXPECT_EQ(SearchFirst(ShortText(dosPath + "\\F.TXT"), 0, entry), ErrPathNotFound) << "search by name";
}

TEST_F(DosDrives, ResolutionIsCaseBlindAndKnowsLongNames)
{
    MakeDir("c/Mixed Case Dir/Inner");
    Start("C=" + Host("c"), "c");
    ChangeDir("mixedc~1\\inner");
    EXPECT_EQ(GetCurrentDir(), "C:\\MIXEDC~1\\INNER");
    // The host's long name is accepted as input, but the directory is still reported by its short
    // alias.
    ChangeDir("\\Mixed Case Dir");
    EXPECT_EQ(GetCurrentDir(), "C:\\MIXEDC~1") << "the host's full name";
}

TEST_F(DosDrives, CyrillicNamesResolveCaseBlind)
{
    MakeDir("c/отчёты");
    Start("C=" + Host("c"), "c");
    // The argument is upper case in code page 866, while the host name is lower case in UTF-8.
    ChangeDir("\\\x8E\x92\x97\xF0\x92\x9B", IoMode::Unchecked);   // ОТЧЁТЫ
    EXPECT_EQ(TakeIoError(), 0);
    // The alias keeps six bytes, which are three two-byte letters, and does not upper-case them.
    EXPECT_EQ(GetCurrentDir(), "C:\\\xD0\xBE\xD1\x82\xD1\x87~1") << "listed in its host bytes";
    EXPECT_EQ(HostCwd(), Host("c/отчёты"));
}

TEST_F(DosDrives, CaseTwinsOwnerAndAlias)
{
    MakeDir("c/SUB");
    MakeDir("c/sub");
    Start("C=" + Host("c"), "c");
    // Host listing order is not fixed, so the test reads it to learn which twin should be SUB and
    // which SUB~1.
    std::vector<std::string> listed;
    for (const auto& item : std::filesystem::directory_iterator(Host("c")))
        listed.push_back(item.path().filename().string());
    ChangeDir("sub");
    EXPECT_EQ(HostCwd(), Host("c/" + listed[0])) << "the first in listing order owns the DOS name";
    ChangeDir("\\SUB~1");
    EXPECT_EQ(HostCwd(), Host("c/" + listed[1]));
    EXPECT_EQ(GetCurrentDir(), "C:\\SUB~1");
}

// No ChangeDir is involved here: the aliases must be worked out for both levels of the start path
// itself.
TEST_F(DosDrives, StartDirectoryGetsItsDosNames)
{
    MakeDir("c/Long Directory/отчёт");
    Start("C=" + Host("c"), "c/Long Directory/отчёт");
    EXPECT_EQ(GetCurrentDir(), "C:\\LONGDI~1\\\xD0\xBE\xD1\x82\xD1\x87~1");
}

} // namespace
