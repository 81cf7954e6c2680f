/*
 * Checks how the text of an archive's FILE_ID.DIZ becomes a one-line description, first on bare
 * strings and then on archives written to a temporary drive. DizDescription gets its texts
 * directly, while ArchiveDescription gets a DOS path and has to find and unpack the member before
 * the same text rules apply. A refused archive gives an empty result, not an error, so the damage
 * test also reads the intact archive as a control.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/diz_description.h"
#include "support/archive_writer.h"
#include "support/temp_drive.h"

namespace {

struct TextCase {
    const char* name;
    std::string diz;
    const char* description;
};

// The field holds 74 characters: 80 x are cut to 74, while 73 x, the joining blank and yyy would
// end in that blank at the cut, so 73 x remain.
const TextCase TextCases[] = {
    {"one line", "NODE TOOLS 1.0\r\n", "NODE TOOLS 1.0"},
    {"lines trimmed and joined by one blank", "  NODE TOOLS  \r\n   for DOS\r\n", "NODE TOOLS for DOS"},
    {"empty and blank lines dropped", "\r\nNODE\r\n\r\n     \r\nTOOLS\r\n\r\n", "NODE TOOLS"},
    {"runs of blanks made one", "NODE     TOOLS   1.0", "NODE TOOLS 1.0"},
    {"lone LF and CR end lines too", "NODE\nTOOLS\r1.0", "NODE TOOLS 1.0"},
    {"cut to the field", std::string(80, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    {"no blank left at the cut", std::string(73, 'x') + "\r\nyyy",
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    {"code 26 ends the text", "NODE TOOLS\r\n\x1a" "garbage after the end", "NODE TOOLS"},
    {"batch characters and a tab stay for the batch rules", "a<b|c>d 50%\tx\r\n", "a<b|c>d 50%\tx"},
    {"code page bytes stay", "\x8d\xae\xa2\xeb\xa5 \xe4\xa0\xa9\xab\xeb\r\n", "\x8d\xae\xa2\xeb\xa5 \xe4\xa0\xa9\xab\xeb"},
    {"only blanks", " \r\n \r\n", ""},
};

TEST(DizDescription, MakesOneLineOfTheField)
{
    for (const TextCase& c : TextCases)
        EXPECT_EQ(DizDescription(c.diz).Str(), c.description) << c.name;
}

constexpr const char* Diz = "NODE TOOLS 1.0\r\nNodelist checker\r\n";
constexpr const char* Description = "NODE TOOLS 1.0 Nodelist checker";

struct ArchiveCase {
    const char* name;
    ArchiveKind kind;
    std::vector<ArchiveMember> members;
    const char* description;
};

// A whole number of 64 KiB, which libarchive's 7-Zip reader cannot skip.
const std::string Tools(128 << 10, 't');

// Tools must stay defined above this table, because objects in one source file are built in order
// and the cases copy it. The last sizes sit on both sides of the limit: 3 + 4093 is 4096 bytes and
// passes, 3 + 4094 is 4097 and gives nothing.
const ArchiveCase ArchiveCases[] = {
    {"zip", Zip, {{"NODETOOL.EXE", Tools}, {"FILE_ID.DIZ", Diz}}, Description},
    {"7z", SevenZip, {{"NODETOOL.EXE", Tools}, {"FILE_ID.DIZ", Diz}}, Description},
    {"tar.gz", TarGz, {{"NODETOOL.EXE", Tools}, {"FILE_ID.DIZ", Diz}}, Description},
    {"tar.bz2", TarBz2, {{"FILE_ID.DIZ", Diz}}, Description},
    {"tar.xz", TarXz, {{"FILE_ID.DIZ", Diz}}, Description},
    {"rar", Rar, {{"NODETOOL.EXE", Tools}, {"FILE_ID.DIZ", Diz}}, Description},
    {"lzh", Lzh, {{"NODETOOL.EXE", Tools}, {"FILE_ID.DIZ", Diz}}, Description},
    {"tar written from its directory", Tar, {{"./", ""}, {"./FILE_ID.DIZ", Diz}}, Description},
    {"name in lower case", Zip, {{"file_id.diz", Diz}}, Description},
    {"the first of two", Zip, {{"File_Id.Diz", "first"}, {"FILE_ID.DIZ", "second"}}, "first"},
    {"only in a subdirectory", Zip, {{"DOCS/", ""}, {"DOCS/FILE_ID.DIZ", Diz}}, ""},
    {"a directory of that name", TarGz, {{"FILE_ID.DIZ/", ""}, {"FILE_ID.DIZ/README", Diz}}, ""},
    {"no FILE_ID.DIZ", Zip, {{"NODETOOL.EXE", Tools}, {"README.TXT", Diz}}, ""},
    {"empty archive", Zip, {}, ""},
    {"empty FILE_ID.DIZ", SevenZip, {{"FILE_ID.DIZ", ""}}, ""},
    {"long and blank lines", TarGz,
     {{"FILE_ID.DIZ", "\r\n  Node tools of the demo node, version 1.0 (freeware)  \r\n\r\n"
                      "   Nodelist checker, outbound cleaner and poll scheduler\r\n\r\n"}},
     "Node tools of the demo node, version 1.0 (freeware) Nodelist checker, outb"},
    {"batch characters and a tab", SevenZip, {{"FILE_ID.DIZ", "<|>%\tnew\r\n"}}, "<|>%\tnew"},
    {"4 KiB is a description", Zip, {{"FILE_ID.DIZ", "big" + std::string(4093, ' ')}}, "big"},
    {"more than 4 KiB is none", Zip, {{"FILE_ID.DIZ", "big" + std::string(4094, ' ')}}, ""},
    {"encrypted", EncryptedZip, {{"FILE_ID.DIZ", Diz}}, ""},
};

TEST(ArchiveDescription, FromTheArchivesFileIdDiz)
{
    for (const ArchiveCase& c : ArchiveCases) {
        TempDrive drive;
        // The name is TOOLS.ZIP for each kind, so the format has to be recognised from the content
        // and not from the extension.
        WriteArchive(drive.Host("TOOLS.ZIP"), c.kind, c.members);
        EXPECT_EQ(ArchiveDescription("C:\\TOOLS.ZIP").Str(), c.description) << c.name;
    }
}

// A file whose checks fail is no description, though its names read well.
TEST(ArchiveDescription, NoneFromDamagedArchives)
{
    TempDrive drive;
    // Stored members keep their bytes as they are, which lets the test find and change the text
    // inside the archive.
    WriteArchive(drive.Host("whole.zip"), StoredZip, {{"NODETOOL.EXE", Tools}, {"FILE_ID.DIZ", Diz}});
    const std::string whole = drive.ReadFile("whole.zip");

    std::string damaged = whole;
    // One letter changes and the length stays, so the headers still fit and the stored checksum is
    // what gives the damage away.
    damaged[damaged.find("Nodelist")] = 'n';
    drive.WriteFile("DAMAGED.ZIP", damaged);
    // Half the archive ends within the 131072 bytes of NODETOOL.EXE, so the description's member
    // is not reached.
    drive.WriteFile("CUT.ZIP", whole.substr(0, whole.size() / 2));
    drive.WriteFile("README.TXT", Diz);

    // The wildcard would match archives on the drive, the whole one among them, and still has to
    // give nothing.
    for (const char* path : {"C:\\DAMAGED.ZIP", "C:\\CUT.ZIP", "C:\\README.TXT", "C:\\MISSING.ZIP", "C:\\*.ZIP"})
        EXPECT_EQ(ArchiveDescription(path).Str(), "") << path;
    EXPECT_EQ(ArchiveDescription("C:\\WHOLE.ZIP").Str(), Description) << "the archive before the damage";
}

} // namespace
