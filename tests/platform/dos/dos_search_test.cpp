/*
 * Checks the DOS directory search against a real host tree: which entries a mask and an attribute
 * byte let through, the result numbers, and the attributes, sizes, times and aliases reported.
 * SearchFirst fills a DirEntry, and SearchNext goes on with the same entry until it returns
 * something other than 0; Search and Found wrap these calls. The files are written on the host
 * side and read back by DOS names, so the tests compare two views of one directory.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>

#include "platform/dos/directories.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/errors.h"
#include "platform/dos/host_tree.h"
#include "platform/dos/text_files.h"
#include "platform/dos_rules/file_times.h"
#include "platform/host/dos_names.h"
#include "platform/host/file_check.h"
#include "platform/host/path_expansion.h"
#include "support/temp_drive.h"

namespace {

using NameSet = std::set<std::string>;

class DosSearch : public HostTree {
protected:
    void SetUp() override
    {
        HostTree::SetUp();
        WriteFile("c/top.txt", "top");
        WriteFile("c/sub/README.TXT", "abc");
        WriteFile("c/sub/.hidden", "h");
        WriteFile("c/sub/Long Name.txt", "long");
        WriteFile("c/sub/noext", "");
        WriteFile("c/sub/отчёт.txt", "");
        MakeDir("c/sub/dir2");
        // Starts in the root of drive C, so a mask such as SUB\*.* is taken from there.
        Start("C=" + Host("c"), "c");
    }

    // Runs a search to its end. The set hides the order of the names and any name given twice, and
    // since every result but 0 ends the loop, a failed search looks the same as one that meets
    // nothing.
    NameSet Search(const char* mask, std::uint8_t attributes)
    {
        NameSet names;
        DirEntry entry;
        for (int result = SearchFirst(mask, attributes, entry); result == 0; result = SearchNext(entry))
            names.insert(entry.Name.Str());
        return names;
    }

    // Returns the first entry the mask meets. The default 0x3F lets directories and hidden files
    // through as well. A failed search marks the test as failed but does not stop it, so the entry
    // is still returned.
    DirEntry Found(const char* mask, std::uint8_t attributes = 0x3F)
    {
        DirEntry entry;
        EXPECT_EQ(SearchFirst(mask, attributes, entry), 0) << mask;
        return entry;
    }
};

// отчёт.txt as the DOS environment lists it: its host bytes, aliased.
const std::string Report = "\xD0\xBE\xD1\x82\xD1\x87~1.TXT";

struct SearchCase {
    const char* name;
    const char* mask;
    std::uint8_t attributes;
    NameSet names;
};

TEST_F(DosSearch, MasksAndAttributes)
{
    const SearchCase cases[] = {
        {"everything", "SUB\\*.*", 0x3F,
         {".", "..", "README.TXT", "HIDDEN~1", "LONGNA~1.TXT", "NOEXT", "DIR2", Report}},
        {"no directories", "SUB\\*.*", 0x2F, {"README.TXT", "HIDDEN~1", "LONGNA~1.TXT", "NOEXT", Report}},
        {"normal files only", "sub/*.*", 0x00, {"README.TXT", "LONGNA~1.TXT", "NOEXT", Report}},
        {"without extension", "SUB\\*", 0x10, {".", "..", "NOEXT", "DIR2"}},
        {"extension mask", "SUB\\*.TXT", 0x3F, {"README.TXT", "LONGNA~1.TXT", Report}},
        {"question marks", "SUB\\??????.*", 0x3F, {"README.TXT", "NOEXT", "DIR2", "..", "."}},
        {"one name, case-blind", "sub\\readme.txt", 0x2F, {"README.TXT"}},
        {"a Cyrillic mask meets no name listed in host bytes", ("SUB\\\xAE\xE2\xE7\xF1\xE2.*"), 0x2F, {}},
        {"root has no dot entries", "C:\\*.*", 0x3F, {"TOP.TXT", "SUB"}},
        {"current directory", "*.*", 0x3F, {"TOP.TXT", "SUB"}},
    };
    for (const SearchCase& c : cases)
        EXPECT_EQ(Search(c.mask, c.attributes), c.names) << c.name;
}

TEST_F(DosSearch, ResultNumbers)
{
    DirEntry entry;
    // A missing directory and a file used as a directory are both path errors, while a mask that
    // meets nothing in an existing directory is only the end of the files.
    EXPECT_EQ(SearchFirst("NODIR\\*.*", 0x3F, entry), ErrPathNotFound);
    EXPECT_EQ(SearchFirst("TOP.TXT\\*.*", 0x3F, entry), ErrPathNotFound);
    EXPECT_EQ(SearchFirst("Q:\\*.*", 0x3F, entry), ErrInvalidDrive);
    EXPECT_EQ(SearchFirst("NOMATCH.*", 0x3F, entry), ErrNoMoreFiles);
    EXPECT_EQ(SearchFirst("SUB\\", 0x3F, entry), ErrNoMoreFiles);
    EXPECT_EQ(SearchFirst("TOP.TXT", 0x3F, entry), 0);
    EXPECT_EQ(SearchNext(entry), ErrNoMoreFiles);
    // A finished search stays finished, and an entry that no SearchFirst has filled gives the same
    // answer.
    EXPECT_EQ(SearchNext(entry), ErrNoMoreFiles);
    DirEntry fresh;
    EXPECT_EQ(SearchNext(fresh), ErrNoMoreFiles);
}

TEST_F(DosSearch, EntryAttributesAndSizes)
{
    // Leaves the file without write permission, which is what the search must show as
    // AttrReadOnly.
    std::filesystem::permissions(Host("c/top.txt"), std::filesystem::perms::owner_read);
    EXPECT_EQ(Found("SUB\\README.TXT").Attr, AttrArchive);
    EXPECT_EQ(Found("SUB\\README.TXT").Size, 3);
    EXPECT_EQ(Found("SUB\\HIDDEN~1").Attr, AttrArchive | AttrHidden);
    // Masked, so that other attribute bits of the directory do not matter here.
    EXPECT_EQ(Found("SUB\\DIR2").Attr & AttrDirectory, AttrDirectory);
    EXPECT_EQ(Found("SUB\\DIR2").Size, 0);
    EXPECT_EQ(Found("TOP.TXT").Attr, AttrArchive | AttrReadOnly);
}

TEST_F(DosSearch, SizeOver2GiBIsTrue)
{
    // 3 GiB is 3221225472 bytes, more than the 2147483647 a signed 32-bit size can hold. Resizing
    // sets the length without writing that much data.
    const std::int64_t size = std::int64_t{3} << 30;
    std::filesystem::resize_file(Host("c/top.txt"), static_cast<std::uintmax_t>(size));
    EXPECT_EQ(Found("TOP.TXT").Size, size);
}

// Sets the access and the modification time to the same whole second. A failed ASSERT leaves only
// this function, so the calling test goes on.
void SetModified(const std::string& path, std::time_t when)
{
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Makes a time_t from a local calendar time. The tm fields count years from 1900 and months from
// 0, so February 2001 is stored as 101 and 1; the -1 has mktime work out whether summer time
// applies.
std::time_t LocalTime(int year, int month, int day, int hour, int min, int sec)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = min;
    local.tm_sec = sec;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

struct TimeCase {
    const char* name;
    std::time_t when;
    FileDateTime expected;
};

TEST_F(DosSearch, TimesInLocalTimeFrom1980)
{
    // DOS stores seconds in steps of two, so 59 is kept as 29 and read back as 58. A time before
    // 1980 has no DOS form and comes back as the first moment of 1980.
    const TimeCase cases[] = {
        {"ordinary", LocalTime(2001, 2, 3, 4, 5, 6), {2001, 2, 3, 4, 5, 6}},
        {"odd seconds round down", LocalTime(1996, 11, 12, 23, 59, 59), {1996, 11, 12, 23, 59, 58}},
        {"first DOS day", LocalTime(1980, 1, 1, 0, 0, 0), {1980, 1, 1, 0, 0, 0}},
        {"before 1980", LocalTime(1975, 6, 15, 12, 0, 0), {1980, 1, 1, 0, 0, 0}},
        {"the epoch", 0, {1980, 1, 1, 0, 0, 0}},
    };
    for (const TimeCase& c : cases) {
        SetModified(Host("c/top.txt"), c.when);
        const FileDateTime got = UnpackFileTime(Found("TOP.TXT").Time);
        const FileDateTime& e = c.expected;
        EXPECT_TRUE(got.Year == e.Year && got.Month == e.Month && got.Day == e.Day && got.Hour == e.Hour &&
                    got.Min == e.Min && got.Sec == e.Sec)
            << c.name << ": " << got.Year << "-" << got.Month << "-" << got.Day << " " << got.Hour << ":"
            << got.Min << ":" << got.Sec;
    }
}

TEST_F(DosSearch, AliasesAreTheSameOnEverySearch)
{
    // The names share their first letters, so the number has to tell the aliases apart; a number
    // of one digit leaves room for six letters, as in LONGFI~3.
    for (int i = 0; i < 30; ++i)
        WriteFile("c/many/long file name " + std::to_string(i) + ".txt");
    std::vector<std::string> first, second;
    DirEntry entry;
    for (int r = SearchFirst("MANY\\*.TXT", 0, entry); r == 0; r = SearchNext(entry))
        first.push_back(entry.Name.Str());
    for (int r = SearchFirst("many\\*.*", 0, entry); r == 0; r = SearchNext(entry))
        second.push_back(entry.Name.Str());
    // Vectors compare the order as well, which the sets made by Search would hide.
    EXPECT_EQ(first, second);
    // Numbers go in the order the directory lists its entries.
    std::vector<std::string> listed;
    for (const auto& item : std::filesystem::directory_iterator(Host("c/many")))
        listed.push_back(item.path().filename().string());
    TextFile file;
    OpenText(file, "MANY\\LONGFI~3.TXT");
    CloseText(file);
    // Counted from 0, listed[2] is the third entry the host gives, so its alias must bear the
    // number 3.
    EXPECT_EQ(ExpandPath(ShortText("many\\" + listed[2])), "C:\\MANY\\LONGFI~3.TXT");
}

// The passes of one listing see one read of the directory; the next
// listing, and every search outside one, reads it afresh.
TEST_F(DosSearch, ListingsShareOneReadOfTheDirectory)
{
    BeginListing();
    const NameSet first = Search("SUB\\*.*", 0x3F);
    // Both writes come after the first search: until EndListing, LATE.TXT must stay unseen and
    // README.TXT must keep its 3 bytes, and afterwards its 19 bytes show.
    WriteFile("c/sub/LATE.TXT", "late");
    WriteFile("c/sub/README.TXT", "grown to more bytes");
    DirEntry entry;
    ASSERT_EQ(SearchFirst("SUB\\README.TXT", 0x3F, entry), 0);
    EXPECT_EQ(entry.Size, 3) << "looked up once in the listing";
    EXPECT_EQ(Search("SUB\\*.*", 0x3F), first);
    EndListing();
    EXPECT_EQ(Search("SUB\\*.*", 0x3F).count("LATE.TXT"), 1u);
    ASSERT_EQ(SearchFirst("SUB\\README.TXT", 0x3F, entry), 0);
    EXPECT_EQ(entry.Size, 19);
}

// A name with a redirection or pipe character, or a control character
// (typed with Tab or Ctrl+A), keeps it, as the DOS environment shows it;
// typed, such a directory's name finds no entry, so no path that the form
// accepts can carry one into a batch line, and the file test refuses a
// file named so.
TEST(DosRedirection, NamesThatNoBatchLineCarriesFindNoEntry)
{
    struct Case {
        const char* name;
        const char* hostDir;    // holds TOOLS.ZIP
        const char* hostFile;   // the one .TXT file of the root
        const char* dosDir;
        const char* listed;     // the file's name as the search gives it
    };
    // The literals are split after \x01 because a hex escape takes in every hex digit that
    // follows, and the d of "dir" is one.
    const Case cases[] = {
        {"pipe and redirection", "a|b", "x>y.txt", "C:\\a|b", "X>Y.TXT"},
        {"control characters", "ctl\x01" "dir", "tab\there.txt", "C:\\ctl\x01" "dir", "TAB\tHERE.TXT"},
    };
    for (const Case& c : cases) {
        // A new drive for each case, so that C:\*.TXT can meet only this case's file.
        TempDrive drive;
        drive.WriteFile(std::string(c.hostDir) + "/TOOLS.ZIP", "z");
        drive.WriteFile(c.hostFile, "z");
        DirEntry entry;
        EXPECT_EQ(SearchFirst(ShortText(c.dosDir) + "\\TOOLS.ZIP", 0x2F, entry), ErrPathNotFound) << c.name;
        // Unchecked leaves the error pending for TakeIoError instead of ending the run.
        ChangeDir(c.dosDir, IoMode::Unchecked);
        EXPECT_EQ(TakeIoError(), ErrPathNotFound) << c.name;
        ASSERT_EQ(SearchFirst("C:\\*.TXT", 0x2F, entry), 0) << c.name;
        EXPECT_EQ(entry.Name, ShortText(c.listed)) << c.name;
        EXPECT_EQ(CheckFilePath("C:\\" + ShortText(c.listed)).fault, NameFault::Invalid) << c.name;
    }
}

} // namespace
