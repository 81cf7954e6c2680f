#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/archive/archive_member.h"
#include "support/archive_writer.h"
#include "support/temp_drive.h"

namespace {

constexpr std::size_t Limit = 4096;
constexpr const char* Diz = "NODE TOOLS\r\n";

bool ReadDiz(const char* path, std::string& bytes)
{
    return ReadArchiveMember(path, "FILE_ID.DIZ", Limit, bytes);
}

TEST(ArchiveMember, ReadsTheMemberByItsDosPath)
{
    TempDrive drive;
    drive.MakeDir("upload");
    WriteArchive(drive.Host("upload/tools.zip"), Zip, {{"file_id.diz", Diz}});
    std::string bytes;
    ASSERT_TRUE(ReadDiz("c:\\UPLOAD\\Tools.Zip", bytes));
    EXPECT_EQ(bytes, Diz);
}

// A compressed tar is unpacked to be searched, so a search that would read
// or unpack more than a form may wait for is given up; the same member
// before the bulk is found.
TEST(ArchiveMember, GivesUpAnArchiveTooCostlyToSearch)
{
    TempDrive drive;
    const std::string zeros(65 << 20, '\0');
    WriteArchive(drive.Host("LATE.TGZ"), TarGz, {{"DATA.BIN", zeros}, {"FILE_ID.DIZ", Diz}});
    WriteArchive(drive.Host("EARLY.TGZ"), TarGz, {{"FILE_ID.DIZ", Diz}, {"DATA.BIN", zeros}});
    WriteArchive(drive.Host("NOISE.TGZ"), TarGz, {{"DATA.BIN", NoiseBytes(17 << 20)}, {"FILE_ID.DIZ", Diz}});
    WriteArchive(drive.Host("PLAIN.TAR"), Tar, {{"DATA.BIN", zeros}, {"FILE_ID.DIZ", Diz}});
    WriteArchive(drive.Host("SOLID.7Z"), {"7zip", nullptr, "7zip:compression=deflate"},
                 {{"DATA.BIN", zeros}, {"FILE_ID.DIZ", Diz}});

    std::string bytes;
    EXPECT_FALSE(ReadDiz("C:\\LATE.TGZ", bytes)) << "unpacked beyond the limit";
    EXPECT_FALSE(ReadDiz("C:\\NOISE.TGZ", bytes)) << "read beyond the limit";
    EXPECT_FALSE(ReadDiz("C:\\SOLID.7Z", bytes)) << "unpacked beyond the limit inside the format";
    EXPECT_TRUE(ReadDiz("C:\\EARLY.TGZ", bytes));
    EXPECT_TRUE(ReadDiz("C:\\PLAIN.TAR", bytes)) << "an uncompressed member is skipped, not read";
    EXPECT_EQ(bytes, Diz);
}

std::vector<ArchiveMember> DizAmongEmpty(int before, int after)
{
    std::vector<ArchiveMember> members;
    for (int i = 0; i < before + after; ++i) {
        if (i == before)
            members.push_back({"FILE_ID.DIZ", Diz});
        members.push_back({std::to_string(i), ""});
    }
    return members;
}

// The reader's own bookkeeping is bounded too: a zip or 7z whose directory
// is too large to take in is given up before it is read, wherever its
// FILE_ID.DIZ stands, and a search goes through at most 10,000 members.
TEST(ArchiveMember, GivesUpABombOfMembers)
{
    TempDrive drive;
    struct Case { const char* name; ArchiveKind kind; int before, after; bool found; };
    const Case cases[] = {
        {"BOMB.7Z", SevenZip, 0, 200'000, false},
        {"BOMB.ZIP", StoredZip, 0, 30'000, false},
        {"SOME.7Z", SevenZip, 2'000, 2'000, true},
        {"SOME.ZIP", StoredZip, 2'000, 2'000, true},
        {"LATE.TAR", Tar, 10'000, 0, false},
        {"EARLY.TAR", Tar, 9'000, 2'000, true},
        {"LATE.LZH", Lzh, 10'000, 0, false},
    };
    for (const Case& c : cases) {
        WriteArchive(drive.Host(c.name), c.kind, DizAmongEmpty(c.before, c.after));
        std::string bytes;
        EXPECT_EQ(ReadDiz((std::string("C:\\") + c.name).c_str(), bytes), c.found) << c.name;
    }
}

// Reading waits for nothing: a FIFO or a device is no archive.
TEST(ArchiveMember, ReadsOnlyRegularFiles)
{
    TempDrive drive("D=/dev");
    ASSERT_EQ(mkfifo(drive.Host("TOOLS.ZIP").c_str(), 0600), 0);
    std::string bytes;
    EXPECT_FALSE(ReadDiz("C:\\TOOLS.ZIP", bytes));
    EXPECT_FALSE(ReadDiz("D:\\ZERO", bytes));
}

} // namespace
