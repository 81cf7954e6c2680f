#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "platform/dos/directories.h"
#include "platform/dos/errors.h"
#include "platform/host/dos_names.h"
#include "platform/host/file_check.h"
#include "platform/host/host_directories.h"
#include "support/descriptors_exhausted.h"
#include "support/end_status.h"
#include "support/sanitized_build.h"
#include "support/temp_drive.h"

namespace {

// GoogleTest makes a new fixture for each test, so a changed directory, a new drive map or added
// directories do not reach the next one.
class FileCheck : public ::testing::Test {
protected:
    TempDrive drive;

    void SetUp() override
    {
        // TWINS needs a host file system that tells case apart; elsewhere its two files would be
        // one and the rows with TOOLS~1.ZIP would fail.
        for (const char* file : {"UPLOAD/tools.zip", "UPLOAD/Release notes 2026.txt", "UPLOAD/nul.txt",
                                 "UPLOAD/emmxxxx0", "UPLOAD/отчёт.txt", "UPLOAD/a+b.txt", "UPLOAD/gcc-13.2.0.tar.xz",
                                 "TWINS/Tools.zip", "TWINS/tools.zip", "Long Directory/file.txt", "отчёты/file.txt",
                                 "CON/x.txt", "ECHO/old.zip", "DOTS/a.b.c", "DOTS/plain.txt"})
            drive.WriteFile(file, file);
        drive.MakeDir("UPLOAD/sub");
        // Opening a pipe that has no writer normally blocks, so the check must recognise it
        // without waiting for one.
        mkfifo(drive.Host("UPLOAD/pipe.zip").c_str(), 0600);
        // The links differ in where they lead: to a device, to a regular file outside the drive,
        // and to a neighbour in the same directory. Only the last passes; the device is reported
        // as NotRegular although it lies outside too.
        std::filesystem::create_symlink("/dev/zero", drive.Host("UPLOAD/zero.zip"));
        std::filesystem::create_symlink("/etc/passwd", drive.Host("UPLOAD/passwd.txt"));
        std::filesystem::create_symlink("tools.zip", drive.Host("UPLOAD/same.zip"));
        // Leads out of the drive as a directory. Files reached through it are refused, while the
        // directory itself passes the directory check.
        std::filesystem::create_symlink("/etc", drive.Host("HOSTETC"));
        std::filesystem::create_symlink("ECHO", drive.Host("ECHOLINK"));
    }
};

struct FileCase {
    const char* path;
    NameFault fault;
    const char* dosPath;
};

const FileCase kFiles[] = {
    {"C:\\UPLOAD\\TOOLS.ZIP", NameFault::None, "C:\\UPLOAD\\TOOLS.ZIP"},
    {"c:/upload/tools.zip", NameFault::None, "C:\\UPLOAD\\TOOLS.ZIP"},
    {"C:\\UPLOAD\\Release notes 2026.txt", NameFault::None, "C:\\UPLOAD\\RELEAS~1.TXT"},
    {"C:\\Long Directory\\file.txt", NameFault::None, "C:\\LONGDI~1\\FILE.TXT"},
    {"C:\\UPLOAD\\RELEAS~1.TXT", NameFault::None, "C:\\UPLOAD\\RELEAS~1.TXT"},
    {"C:\\UPLOAD\\gcc-13.2.0.tar.xz", NameFault::None, "C:\\UPLOAD\\GCC-13~1.XZ"},
    {"C:\\ECHO\\..\\UPLOAD\\.\\TOOLS.ZIP", NameFault::None, "C:\\UPLOAD\\TOOLS.ZIP"},
    {"C:\\upload\\*.zip", NameFault::NotRegular, ""},
    {"C:\\TWINS\\*.ZIP", NameFault::None, "C:\\TWINS\\*.ZIP"},
    {"C:\\TWINS\\TOOLS~1.ZIP", NameFault::None, "C:\\TWINS\\TOOLS~1.ZIP"},
    {"C:\\TWINS\\?????.???", NameFault::MatchesDirectory, ""},
    {"C:\\TWINS\\*", NameFault::MatchesDirectory, ""},
    {"C:\\TWINS\\TOOLS.*.", NameFault::Invalid, ""},
    {"C:\\DOTS\\*.C", NameFault::Invalid, ""},
    {"C:\\DOTS\\*.TXT", NameFault::None, "C:\\DOTS\\*.TXT"},
    {"C:\\UPLOAD\\*.T?T", NameFault::NotAscii, ""},
    {"C:\\UPLOAD\\A+*.TXT", NameFault::Invalid, ""},
    {"C:\\UPLOAD\\NUL.TXT", NameFault::Device, ""},
    {"C:\\UPLOAD\\EMMXXXX0", NameFault::Device, ""},
    {"C:\\CON\\X.TXT", NameFault::Device, ""},
    {"C:\\UPLOAD\\\xAE\xE2\xE7\xF1\xE2.TXT", NameFault::NotAscii, ""},
    {"C:\\UPLOAD\\A+B.TXT", NameFault::Invalid, ""},
    {"C:\\UPLOAD\\NOTHERE.TXT", NameFault::NotFound, ""},
    {"C:\\UPLOAD\\SUB", NameFault::NotFound, ""},
    {"C:\\UPLOAD\\TOOLS.ZIP/Y", NameFault::NotFound, ""},
    {"C:\\UPLOAD\\PIPE.ZIP", NameFault::NotRegular, ""},
    {"C:\\UPLOAD\\ZERO.ZIP", NameFault::NotRegular, ""},
    {"C:\\UPLOAD\\PASSWD.TXT", NameFault::OutsideDrives, ""},
    {"C:\\UPLOAD\\SAME.ZIP", NameFault::None, "C:\\UPLOAD\\SAME.ZIP"},
    {"C:\\HOSTETC\\PASSWD", NameFault::OutsideDrives, ""},
    {"C:\\LONGDI~1\\FILE.TXT", NameFault::None, "C:\\LONGDI~1\\FILE.TXT"},
    {"C:\\\xAE\xE2\xE7\xF1\xE2\xEB\\FILE.TXT", NameFault::NotAscii, ""},
    {"C:\\UPLOAD\\TOOLS.ZIP\"", NameFault::NotFound, ""},
    {"C:\\UPLOAD\\TO OLS.ZIP", NameFault::NotFound, ""},
};

// The same with what the host said of each path kept, links and their
// real places among it, as a check of the setup keeps it.
TEST_F(FileCheck, FilesTheDosEnvironmentReachesAsTheyAreHere)
{
    for (const bool kept : {false, true}) {
        std::optional<ListingMemo> memo;
        if (kept)
            memo.emplace();
        for (const FileCase& c : kFiles) {
            const CheckedPath checked = CheckFilePath(c.path);
            EXPECT_EQ(checked.fault, c.fault) << c.path << (kept ? " kept" : "");
            EXPECT_EQ(checked.dosPath.Str(), c.dosPath) << c.path << (kept ? " kept" : "");
        }
    }
}

// The twins' DOS name TOOLS.ZIP belongs to the one listed first: typed by
// the other's host spelling, the name answers to both, whichever is first.
TEST_F(FileCheck, ATypedNameTwoEntriesAnswerToIsAmbiguous)
{
    int ambiguous = 0;
    for (const char* path : {"C:\\TWINS\\Tools.zip", "C:\\TWINS\\tools.zip"}) {
        ambiguous += CheckFilePath(path).fault == NameFault::Ambiguous;
        EXPECT_EQ(CheckFilePath(path, NameSource::Chosen).fault, NameFault::None) << path;
    }
    EXPECT_EQ(ambiguous, 1);
}

// DOS holds sizes in 32 bits: a file of 4 GiB or more cannot be copied whole.
TEST_F(FileCheck, FilesOf4GiBOrMoreAreTooLargeForDos)
{
    constexpr std::uintmax_t FourGiB = std::uintmax_t{1} << 32;
    drive.WriteFile("BIG/under.dat", "");
    drive.WriteFile("BIG/four.dat", "");
    std::filesystem::resize_file(drive.Host("BIG/under.dat"), FourGiB - 1);
    std::filesystem::resize_file(drive.Host("BIG/four.dat"), FourGiB);
    EXPECT_EQ(CheckFilePath("C:\\BIG\\UNDER.DAT").fault, NameFault::None);
    EXPECT_EQ(CheckFilePath("C:\\BIG\\FOUR.DAT").fault, NameFault::TooLarge);
    EXPECT_EQ(CheckFilePath("C:\\BIG\\*.DAT").fault, NameFault::TooLarge);
    EXPECT_EQ(CheckHostFile(drive.Host("BIG/four.dat")).fault, NameFault::None) << "the host's shell copies it whole";
}

TEST_F(FileCheck, ARelativePathComesBackFromTheRoot)
{
    // C:file.txt has a drive but no leading backslash, so it too starts from this directory, and
    // the result is written out from the root.
    ChangeDir("C:\\LONGDI~1");
    EXPECT_EQ(CheckFilePath("file.txt").dosPath.Str(), "C:\\LONGDI~1\\FILE.TXT");
    EXPECT_EQ(CheckFilePath("C:file.txt").dosPath.Str(), "C:\\LONGDI~1\\FILE.TXT");
    EXPECT_EQ(CheckFilePath("..\\UPLOAD\\tools.zip").dosPath.Str(), "C:\\UPLOAD\\TOOLS.ZIP");
    // Back to the root, or the relative upload below would be looked for inside LONGDI~1.
    ChangeDir("C:\\");
    EXPECT_EQ(CheckFilePath("upload\\*.t?t").fault, NameFault::NotAscii);
}

struct DirCase {
    const char* path;
    NameFault fault;
    const char* dosPath;
};

const DirCase kDirectories[] = {
    {"C:\\ECHO", NameFault::None, "C:\\ECHO"},
    {"c:/echo", NameFault::None, "C:\\ECHO"},
    {"C:\\UPLOAD\\..\\ECHO", NameFault::None, "C:\\ECHO"},
    {"C:\\LONG DIRECTORY", NameFault::Invalid, ""},
    {"C:\\LONGDI~1", NameFault::None, "C:\\LONGDI~1"},
    {"C:\\ECHO C:\\PWNDIR", NameFault::Invalid, ""},
    {"C:\\ECHO\tX", NameFault::Invalid, ""},
    {"C:\\ECHO>C:\\KELMO.CTL", NameFault::Invalid, ""},
    {"C:\\MISSING", NameFault::NotFound, ""},
    {"C:\\UPLOAD\\TOOLS.ZIP", NameFault::NotFound, ""},
    {"C:\\CON", NameFault::Device, ""},
    {"C:\\UPLOAD\\NUL", NameFault::NotFound, ""},
    {"ECHO", NameFault::Invalid, ""},
    {"C:ECHO", NameFault::Invalid, ""},
    {"Q:\\ECHO", NameFault::Invalid, ""},
    {"C:\\", NameFault::Invalid, ""},
    {"C:\\ECHOLINK", NameFault::None, "C:\\ECHOLINK"},
    {"C:\\HOSTETC", NameFault::None, "C:\\HOSTETC"},
    {"C:\\Long Directory", NameFault::Invalid, ""},
    {"C:\\twins", NameFault::None, "C:\\TWINS"},
    {"C:\\\x8E\x92\x97\xF0\x92\x9B", NameFault::NotAscii, ""},   // ОТЧЁТЫ in code page 866: found, refused
};

// The same with the listings kept and indexed, as a check of the setup
// keeps them, and each path asked twice, the second time from memory.
TEST_F(FileCheck, DirectoriesToCopyInto)
{
    for (const bool kept : {false, true}) {
        std::optional<ListingMemo> memo;
        if (kept)
            memo.emplace();
        for (int round = 0; round < 2; ++round) {
            for (const DirCase& c : kDirectories) {
                const CheckedPath checked = CheckDirectoryPath(c.path);
                EXPECT_EQ(checked.fault, c.fault) << c.path << (kept ? " kept" : "");
                EXPECT_EQ(checked.dosPath.Str(), c.dosPath) << c.path << (kept ? " kept" : "");
            }
        }
    }
}

// A file below the echo's directory must still fit the 67 characters of a
// DOS directory part, its closing backslash included.
TEST_F(FileCheck, ADirectoryTooDeepToHoldAFileName)
{
    // The names have eight characters and need no alias, so the length can be reckoned here: 2 for
    // the drive and 9 for each level.
    std::string host, dos = "C:";
    for (int level = 0; level < 8; ++level) {
        host += std::string(8, static_cast<char>('a' + level)) + "/";
        dos += "\\" + std::string(8, static_cast<char>('A' + level));
        drive.MakeDir(host);
        // Seven levels make 2 + 7 * 9 = 65 characters, 66 with the closing backslash, and pass.
        // The eighth makes 75 and is the only one refused.
        const NameFault expected = dos.size() + 1 <= 67 ? NameFault::None : NameFault::TooLong;
        EXPECT_EQ(CheckDirectoryPath(dos.c_str()).fault, expected) << dos;
    }
}

TEST_F(FileCheck, TheSameHostDirectoryHoweverItIsSpelt)
{
    // Starts again with ECHO as drive D as well, so that one host directory has names on two
    // drives.
    drive.Start("C=" + drive.root.string() + ";D=" + drive.Host("ECHO"));
    EXPECT_TRUE(SameHostDirectory("C:\\ECHO\\", "C:\\ECHO"));
    EXPECT_TRUE(SameHostDirectory("c:\\echo\\", "C:\\ECHO"));
    EXPECT_TRUE(SameHostDirectory("C:\\UPLOAD\\..\\ECHO\\.\\", "C:\\ECHO"));
    EXPECT_TRUE(SameHostDirectory("C:\\ECHOLINK\\", "C:\\ECHO"));
    EXPECT_TRUE(SameHostDirectory("D:\\", "C:\\ECHO"));
    EXPECT_FALSE(SameHostDirectory("C:\\UPLOAD\\", "C:\\ECHO"));
    // Equal spelling is not enough: without a directory on the host there is nothing to be the
    // same.
    EXPECT_FALSE(SameHostDirectory("C:\\MISSING\\", "C:\\MISSING"));
}

} // namespace

namespace {

// With no descriptor left nothing can be told of a name: the run stops with
// error 4 rather than refusing the file for a fault it may not have.
TEST_F(FileCheck, NoDescriptorLeftStopsWithError4)
{
    if (SanitizedBuild)
        GTEST_SKIP() << "measures the descriptor limit, which the sanitizer needs room below";
    // Skipped before any descriptor is taken.
    int status = 0;
    {
        // The block destroys this before the comparison below; status stands outside so that it
        // outlasts it.
        const DescriptorsExhausted exhausted;
        // This file passes the check in the table above, so the lack of descriptors is the only
        // reason left for it to stop.
        status = EndStatus([] { CheckFilePath("C:\\UPLOAD\\TOOLS.ZIP"); });
    }
    EXPECT_EQ(status, ErrTooManyOpenFiles);
}

} // namespace

namespace {

struct HostFileCase {
    const char* path;   // below the drive's root, or relative where it begins with "./"
    NameFault fault;
    // Left empty for the twins, as the order in which the host lists them decides which one is
    // TOOLS.ZIP.
    const char* host;   // below the drive's root
};

// For the host's own shell a file is named by its host path: only what the
// host cannot hatch is refused, and every name a Linux file name can hold
// is one.
const HostFileCase kHostFiles[] = {
    {"UPLOAD/tools.zip", NameFault::None, "UPLOAD/tools.zip"},
    {"UPLOAD/Release notes 2026.txt", NameFault::None, "UPLOAD/Release notes 2026.txt"},
    {"UPLOAD/nul.txt", NameFault::None, "UPLOAD/nul.txt"},
    {"UPLOAD/emmxxxx0", NameFault::None, "UPLOAD/emmxxxx0"},
    {"UPLOAD/a+b.txt", NameFault::None, "UPLOAD/a+b.txt"},
    {"UPLOAD/отчёт.txt", NameFault::None, "UPLOAD/отчёт.txt"},
    {"отчёты/file.txt", NameFault::None, "отчёты/file.txt"},
    {"CON/x.txt", NameFault::None, "CON/x.txt"},
    {"DOTS/a.b.c", NameFault::None, "DOTS/a.b.c"},
    {"TWINS/Tools.zip", NameFault::None, "TWINS/Tools.zip"},
    {"TWINS/tools.zip", NameFault::None, "TWINS/tools.zip"},
    {"TWINS/../UPLOAD/./tools.zip", NameFault::None, "UPLOAD/tools.zip"},
    {"./UPLOAD/tools.zip", NameFault::None, "UPLOAD/tools.zip"},
    {"UPLOAD/same.zip", NameFault::None, "UPLOAD/same.zip"},
    {"UPLOAD/TOOLS.ZIP", NameFault::NotFound, ""},
    {"UPLOAD/*.zip", NameFault::Pattern, ""},
    {"UPLOAD/pipe.zip", NameFault::NotRegular, ""},
    {"UPLOAD/zero.zip", NameFault::NotRegular, ""},
    {"UPLOAD/passwd.txt", NameFault::OutsideDrives, ""},
    {"HOSTETC/passwd", NameFault::OutsideDrives, ""},
    {"UPLOAD/sub", NameFault::NotFound, ""},
    {"UPLOAD/", NameFault::NotFound, ""},
    {"UPLOAD/nothere.txt", NameFault::NotFound, ""},
    {"~/tools.zip", NameFault::NotFound, ""},
};

TEST_F(FileCheck, FilesForTheHostsOwnShell)
{
    for (const HostFileCase& c : kHostFiles) {
        const std::string path = c.path[0] == '.' ? std::string(c.path) : drive.Host(c.path);
        const CheckedPath checked = CheckHostFile(path);
        EXPECT_EQ(checked.fault, c.fault) << c.path;
        if (checked.fault == NameFault::None) {
            EXPECT_EQ(checked.hostPath, drive.Host(c.host)) << c.path;
        }
    }
}

TEST_F(FileCheck, APathAboveTheDrivesIsOutside)
{
    EXPECT_EQ(CheckHostFile("/etc/passwd").fault, NameFault::OutsideDrives);
    EXPECT_EQ(CheckHostFile(drive.Host("UPLOAD/../..") + "/x").fault, NameFault::OutsideDrives);
}

// An echo's PATH for the shell may be a DOS path of a drive or a host path
// in the drives, which the area table gives upper-cased; both name the
// same host directory.
TEST_F(FileCheck, EchoDirectoriesForTheHostsOwnShell)
{
    const std::string upper = [&] {
        std::string text = drive.Host("ECHO");
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }();
    EXPECT_EQ(CheckHostDirectory("C:\\ECHO").hostPath, drive.Host("ECHO"));
    EXPECT_EQ(CheckHostDirectory(drive.Host("ECHO").c_str()).hostPath, drive.Host("ECHO"));
    EXPECT_EQ(CheckHostDirectory(upper.c_str()).hostPath, drive.Host("ECHO"));
    EXPECT_EQ(CheckHostDirectory("/etc").fault, NameFault::OutsideDrives);
    EXPECT_EQ(CheckHostDirectory(drive.Host("NOTHERE").c_str()).fault, NameFault::NotFound);
}

// A fidoconfig names the echo's directory by its host spelling: taken as
// its bytes are, in no other case, and kept in the drives.
TEST_F(FileCheck, EchoDirectoriesAsAFidoconfigNamesThem)
{
    drive.MakeDir("Отчёты");
    struct Case {
        const char* name;
        std::string path;
        NameFault fault;
        std::string hostPath;
    };
    const Case cases[] = {
        {"as spelt, its closing / dropped", drive.Host("ECHO") + "/", NameFault::None, drive.Host("ECHO")},
        {"UTF-8 bytes as they are", drive.Host("Отчёты"), NameFault::None, drive.Host("Отчёты")},
        {"no other case sought", drive.Host("echo"), NameFault::NotFound, ""},
        {"a file", drive.Host("UPLOAD/tools.zip"), NameFault::NotFound, ""},
        {"outside the drives", "/etc", NameFault::OutsideDrives, ""},
    };
    for (const Case& c : cases) {
        const CheckedPath checked = CheckNamedHostDirectory(c.path);
        EXPECT_EQ(checked.fault, c.fault) << c.name;
        EXPECT_EQ(checked.hostPath, c.hostPath) << c.name;
    }
}

} // namespace
