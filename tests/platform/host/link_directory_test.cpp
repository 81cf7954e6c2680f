// The files of a confirmed hatch: checked again when they are held, and
// waiting beside the batch file in kelmopad's own directory, one numbered
// directory a hatch, until the next batch file has taken its place.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/host/held_files.h"
#include "platform/host/link_directory.h"
#include "support/temp_drive.h"

namespace {

// Records a file as a check would have seen it: host path, DOS name, last host component, and the
// device and inode that tell it from another file later put under the same name.
CheckedFile Checked(const TempDrive& drive, const std::string& relative, const std::string& dosName)
{
    struct stat info {};
    EXPECT_EQ(stat(drive.Host(relative).c_str(), &info), 0) << relative;
    const std::string host = drive.Host(relative);
    return {host, dosName, host.substr(host.rfind('/') + 1), info.st_dev, info.st_ino};
}

std::uint64_t InodeOf(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(HeldFiles, AFileChangedSinceItsCheckIsNotHeld)
{
    TempDrive drive;
    drive.WriteFile("UP/Release notes.txt", "confirmed");
    drive.WriteFile("UP/OTHER.TXT", "another upload");
    const CheckedFile file = Checked(drive, "UP/Release notes.txt", "RELEAS~1.TXT");
    HeldFiles held;
    // The unchanged file must be held first, or the refusals below could come from a bad record
    // instead of the swap.
    ASSERT_EQ(HoldCheckedFiles({file}, held), NameFault::None);
    ASSERT_EQ(held.files.size(), 1u);

    struct Swap {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // drive as its argument.
        void (*swap)(const TempDrive&);
        NameFault fault;
    };
    // The hard link is a regular file inside the drives, so only its inode gives it away as
    // Replaced. Opening a FIFO to read blocks without a writer unless non-blocking is asked for,
    // so that row also shows that the check returns.
    const Swap swaps[] = {
        {"link out of the drives", [](const TempDrive& d) {
             std::filesystem::create_symlink("/etc/passwd", d.Host("UP/Release notes.txt"));
         }, NameFault::OutsideDrives},
        {"another upload under its name", [](const TempDrive& d) {
             std::filesystem::create_hard_link(d.Host("UP/OTHER.TXT"), d.Host("UP/Release notes.txt"));
         }, NameFault::Replaced},
        {"a FIFO", [](const TempDrive& d) { mkfifo(d.Host("UP/Release notes.txt").c_str(), 0600); },
         NameFault::NotRegular},
        {"gone", [](const TempDrive&) {}, NameFault::NotFound},
    };
    for (const Swap& s : swaps) {
        // The swaps can't create a name that exists, so the original, and later the previous row's
        // file, goes first. For the last row this removal is the whole swap.
        std::filesystem::remove(drive.Host("UP/Release notes.txt"));
        s.swap(drive);
        HeldFiles again;
        EXPECT_EQ(HoldCheckedFiles({file}, again), s.fault) << s.name;
        // A fault must leave nothing in the list that could be sent.
        EXPECT_TRUE(again.files.empty()) << s.name;
    }
}

TEST(LinkDirectory, EachHatchHasItsOwnDirectoryUntilTheNextIsKept)
{
    TempDrive drive;
    drive.WriteFile("UP/Release notes.txt", "confirmed");
    drive.MakeDir("FIDO/KELMO");
    HeldFiles held;
    ASSERT_EQ(HoldCheckedFiles({Checked(drive, "UP/Release notes.txt", "RELEAS~1.TXT")}, held), NameFault::None);
    {
        LinkDirectory links;
        ASSERT_EQ(MakeLinks("C:\\FIDO\\KELMO\\HATCH.BAT", held, LinkNaming::DosNames, links), 0);
        EXPECT_EQ(links.dosDir, ShortText("C:\\FIDO\\KELMO\\HATCH.KPD\\1\\"));
        // Equal inodes show a hard link to the upload and not a copy; DosNames gives it the alias.
        EXPECT_EQ(InodeOf(drive.Host("FIDO/KELMO/HATCH.KPD/1/RELEAS~1.TXT")),
                  InodeOf(drive.Host("UP/Release notes.txt")));
        // Without this call the directory would go at the end of the scope, as the next block
        // shows.
        KeepLinks(links);
    }
    {
        LinkDirectory failed;   // a batch file that was not written: its directory goes
        ASSERT_EQ(MakeLinks("C:\\FIDO\\KELMO\\HATCH.BAT", held, LinkNaming::HostNames, failed), 0);
        // Directory 1 is still kept, so this attempt gets 2; HostNames gives the link its long
        // name.
        EXPECT_EQ(failed.hostDir, drive.Host("FIDO/KELMO/HATCH.KPD/2/"));
        EXPECT_TRUE(std::filesystem::exists(drive.Host("FIDO/KELMO/HATCH.KPD/2/Release notes.txt")));
    }
    EXPECT_FALSE(std::filesystem::exists(drive.Host("FIDO/KELMO/HATCH.KPD/2")));
    EXPECT_TRUE(std::filesystem::exists(drive.Host("FIDO/KELMO/HATCH.KPD/1/RELEAS~1.TXT")))
        << "the batch file in place still names it";
    {
        LinkDirectory next;
        ASSERT_EQ(MakeLinks("C:\\FIDO\\KELMO\\HATCH.BAT", held, LinkNaming::DosNames, next), 0);
        // The failed attempt freed number 2, so it is given out again.
        EXPECT_EQ(next.dosDir, ShortText("C:\\FIDO\\KELMO\\HATCH.KPD\\2\\"));
        KeepLinks(next);
    }
    // Keeping directory 2 drops directory 1, since the new batch file no longer names it.
    EXPECT_FALSE(std::filesystem::exists(drive.Host("FIDO/KELMO/HATCH.KPD/1")));
    EXPECT_EQ(drive.ReadFile("FIDO/KELMO/HATCH.KPD/2/RELEAS~1.TXT"), "confirmed");
}

// Where the host makes no hard link (here: the file lies on another file
// system than the batch file), the held bytes are copied, with their times.
TEST(LinkDirectory, WithoutAHardLinkTheHeldBytesAreCopied)
{
    TempDrive drive;
    const std::string shm = "/dev/shm";
    if (!std::filesystem::is_directory(shm) || access(shm.c_str(), W_OK) != 0)
        GTEST_SKIP() << "no tmpfs to stand for another file system";
    std::string elsewhere = shm + "/kelmo-link-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own buffer.
    ASSERT_NE(mkdtemp(elsewhere.data()), nullptr);
    const std::string file = elsewhere + "/TOOLS.ZIP";
    { std::ofstream(file, std::ios::binary) << "on another file system"; }
    // Identity and time are read while the file still has its name; the time is compared with the
    // copy's at the end.
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // Mapping the second directory as D puts the file inside the drives; one outside them would be
    // refused.
    drive.Start("C=" + drive.root.string() + ";D=" + elsewhere);
    HeldFiles held;
    ASSERT_EQ(HoldCheckedFiles({{file, "TOOLS.ZIP", "TOOLS.ZIP", info.st_dev, info.st_ino}}, held), NameFault::None);
    std::filesystem::remove(file);   // what goes out is the file held, not its name
    {
        LinkDirectory links;
        ASSERT_EQ(MakeLinks("C:\\HATCH.BAT", held, LinkNaming::DosNames, links), 0);
        KeepLinks(links);
    }
    EXPECT_EQ(drive.ReadFile("HATCH.KPD/1/TOOLS.ZIP"), "on another file system");
    struct stat copied {};
    ASSERT_EQ(stat(drive.Host("HATCH.KPD/1/TOOLS.ZIP").c_str(), &copied), 0);
    // Only whole seconds are compared, so a fraction that differs between the two file systems
    // does not matter.
    EXPECT_EQ(copied.st_mtim.tv_sec, info.st_mtim.tv_sec);
    // This directory lies outside the drive's own tree, so the test removes it itself.
    std::filesystem::remove_all(elsewhere);
}

} // namespace
