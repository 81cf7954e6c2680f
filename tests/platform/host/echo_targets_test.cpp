// What the copy of the confirmed files meets in the echo's directory: its
// own namesake may be replaced, another file never, and the very file is
// not copied onto itself.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/host/echo_targets.h"
#include "support/temp_drive.h"

namespace {

// Writes a file into UP, outside the echo, and describes it as a checked file. The device and
// inode come from stat, so the file has to be written first; they identify it even where it
// appears under another path.
CheckedFile Upload(const TempDrive& drive, const std::string& host, const std::string& dos)
{
    drive.WriteFile("UP/" + host, "the upload " + host);
    struct stat info {};
    EXPECT_EQ(stat(drive.Host("UP/" + host).c_str(), &info), 0);
    return {drive.Host("UP/" + host), dos, host, info.st_dev, info.st_ino};
}

TEST(EchoTargets, OnlyTheFilesOwnNamesakeIsReplaced)
{
    struct Case {
        const char* name;
        const char* inEcho;      // a file already in the echo, or empty
        const char* upload;      // its host name and the DOS name it bears
        const char* dosName;
        EchoMeets dos, host;
    };
    // With DOS names, fidonews-2025-02.zip would be written as FIDONE~1.ZIP and meets the older
    // file there; with host names its long name is still free. In the last case the older file is
    // not spelt like the alias, but is listed under it.
    const Case cases[] = {
        {"a new name", "", "NODELIST.ZIP", "NODELIST.ZIP", EchoMeets::Nothing, EchoMeets::Nothing},
        {"its namesake", "NODELIST.ZIP", "NODELIST.ZIP", "NODELIST.ZIP", EchoMeets::Nothing, EchoMeets::Nothing},
        {"its namesake in another case", "nodelist.zip", "NODELIST.ZIP", "NODELIST.ZIP", EchoMeets::Nothing,
         EchoMeets::Nothing},
        {"last month's alias copied as an 8.3 file", "FIDONE~1.ZIP", "fidonews-2025-02.zip", "FIDONE~1.ZIP",
         EchoMeets::AnotherFile, EchoMeets::Nothing},
        {"a long name listed under the alias", "Release notes 1999.txt", "Release notes 2026.txt", "RELEAS~1.TXT",
         EchoMeets::AnotherFile, EchoMeets::Nothing},
    };
    for (const Case& c : cases) {
        TempDrive drive;
        drive.MakeDir("ECHO");
        if (*c.inEcho != '\0')
            drive.WriteFile(std::string("ECHO/") + c.inEcho, "already in the echo");
        const CheckedFile file = Upload(drive, c.upload, c.dosName);
        const EchoTarget dos = TargetsInEcho(drive.Host("ECHO"), {file}, LinkNaming::DosNames);
        EXPECT_EQ(dos.meets, c.dos) << c.name;
        // A name is expected only where another file stands in the way, and it is then the
        // upload's DOS name.
        if (c.dos == EchoMeets::AnotherFile) {
            EXPECT_EQ(dos.name, c.dosName) << c.name;
        }
        EXPECT_EQ(TargetsInEcho(drive.Host("ECHO"), {file}, LinkNaming::HostNames).meets, c.host) << c.name;
    }
}

TEST(EchoTargets, TheVeryFileInTheEchoIsNoTargetOfItsCopy)
{
    TempDrive drive;
    drive.MakeDir("ECHO");
    const CheckedFile a = Upload(drive, "A.ZIP", "A.ZIP");
    const CheckedFile b = Upload(drive, "B.ZIP", "B.ZIP");
    // A hard link shares device and inode with the upload, so the echo holds the very file and not
    // just one of the same name.
    std::filesystem::create_hard_link(a.hostPath, drive.Host("ECHO/A.ZIP"));
    for (const LinkNaming reader : {LinkNaming::DosNames, LinkNaming::HostNames}) {
        EXPECT_EQ(TargetsInEcho(drive.Host("ECHO"), {a}, reader).meets, EchoMeets::SameFiles);
        // Only A.ZIP is already in the echo, so adding B.ZIP turns SameFiles into SomeSame.
        EXPECT_EQ(TargetsInEcho(drive.Host("ECHO"), {a, b}, reader).meets, EchoMeets::SomeSame);
        EXPECT_EQ(TargetsInEcho(drive.Host("ECHO"), {}, reader).meets, EchoMeets::Nothing);
    }
}

} // namespace
