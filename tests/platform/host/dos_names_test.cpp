/*
 * Gives MakeDosNames whole directory listings and compares each answer, a name and its fault, with
 * what is wanted at the same place. The listing order is part of the input: it decides who keeps a
 * plain name and how aliases are numbered. A fixed table covers single rules, and random listings
 * then check that a name is marked as shared exactly when it was given more than once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/host/dos_names.h"

namespace {

using Names = std::vector<std::string>;

struct Named {
    std::string name;
    NameFault fault;
    // Lets EXPECT_EQ compare whole listings, so a wrong name, a wrong fault and a wrong count all
    // fail the same row.
    bool operator==(const Named&) const = default;
};
using Listing = std::vector<Named>;

// GoogleTest finds this by argument lookup and prints failures through it, with the fault as its
// number; without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Named& n)
{
    return out << n.name << "/" << static_cast<int>(n.fault);
}

Listing NamesOf(const Names& host)
{
    Listing listing;
    for (const DosName& d : MakeDosNames(host))
        listing.push_back({d.name, d.fault});
    return listing;
}

// Short names for the faults, to keep the rows of the table readable.
constexpr NameFault Ok = NameFault::None;
constexpr NameFault Shared = NameFault::Shared;
constexpr NameFault NotAscii = NameFault::NotAscii;
constexpr NameFault Device = NameFault::Device;
constexpr NameFault Invalid = NameFault::Invalid;

// Both lists run in parallel, one answer for each host name. Where two files end up with one name,
// every one of them carries Shared, the first included. A number avoids earlier aliases but not a
// real name that looks like one: LONGNA~1.TXT listed first keeps its name, and LONGNAME.TXT with
// its trailing blank is still numbered 1. In the opposite order the real name is the one that
// moves on, to LONGNA~2.
struct AliasCase {
    const char* name;
    Names host;   // in listing order
    Listing dos;
};

// The names the DOS environment gives these listings, as it shows them.
const AliasCase kAliases[] = {
    {"valid 8.3 upper-cased", {"readme.txt", "Makefile"}, {{"README.TXT", Ok}, {"MAKEFILE", Ok}}},
    {"long name", {"Long File Name.txt"}, {{"LONGFI~1.TXT", Ok}}},
    {"base to the first dot, extension from the last", {"archive.tar.gz", "a.b.c.zip"},
     {{"ARCHIV~1.GZ", Ok}, {"A~1.ZIP", Ok}}},
    {"extension cut to three", {"notes.text"}, {{"NOTES~1.TEX", Ok}}},
    {"leading dots dropped before more than three", {".bashrc"}, {{"BASHRC~1", Ok}}},
    {"leading dot kept before three", {".ab"}, {{".AB", Invalid}}},
    {"blanks make an alias", {"my file", "a b.txt"}, {{"MYFILE~1", Ok}, {"AB~1.TXT", Ok}}},
    {"a trailing dot is dropped", {"trail."}, {{"TRAIL", Ok}}},
    {"characters DOS does not allow stay", {"a+b.txt", "x,y", "a.b.c", "a=b", "[x]", "a;b"},
     {{"A+B.TXT", Invalid}, {"X,Y", Invalid}, {"A.B.C", Invalid}, {"A=B", Invalid}, {"[X]", Invalid},
      {"A;B", Invalid}}},
    {"device names", {"nul.txt", "con", "com1.zip", "Lpt9", "com10.txt", "console", "clock$", "emmxxxx0.sys",
                      "Xmsxxxx0", "mscd001.x"},
     {{"NUL.TXT", Device}, {"CON", Device}, {"COM1.ZIP", Device}, {"LPT9", Device}, {"COM10.TXT", Ok},
      {"CONSOLE", Ok}, {"CLOCK$", Device}, {"EMMXXXX0.SYS", Device}, {"XMSXXXX0", Device}, {"MSCD001.X", Device}}},
    {"case twins: the first listed owns the name", {"Tools.zip", "tools.zip"},
     {{"TOOLS.ZIP", Ok}, {"TOOLS~1.ZIP", Ok}}},
    {"a real alias-like name is numbered past", {"longname_b.zip", "LONGNA~1.ZIP"},
     {{"LONGNA~1.ZIP", Ok}, {"LONGNA~2.ZIP", Ok}}},
    {"numbered in listing order", {"Release notes 2026.txt", "Release notes 2025.txt"},
     {{"RELEAS~1.TXT", Ok}, {"RELEAS~2.TXT", Ok}}},
    {"numbered across extensions", {"Release notes.doc", "Release notes 2026.txt"},
     {{"RELEAS~1.DOC", Ok}, {"RELEAS~2.TXT", Ok}}},
    {"several dots: the base alone numbered", {"htop.part4.rar", "htop.part9.rar", "far-6.2.zip", "Far-6.2.zip"},
     {{"HTOP~1.RAR", Ok}, {"HTOP~2.RAR", Ok}, {"FAR-6~1.ZIP", Ok}, {"FAR-6~2.ZIP", Ok}}},
    {"several dots: a search by halves that misses gives one alias thrice",
     {"htop_long.txt", "htop.part2.rar", "htop-3.2.tar.gz", "htop.part3.rar", "htopx.zip", "htop.part4.rar"},
     {{"HTOP_L~1.TXT", Ok}, {"HTOP~1.RAR", Shared}, {"HTOP-3~1.GZ", Ok}, {"HTOP~1.RAR", Shared}, {"HTOPX.ZIP", Ok},
      {"HTOP~1.RAR", Shared}}},
    {"an alias-like real name listed first", {"LONGNA~1.TXT", "LONGNAME.TXT "},
     {{"LONGNA~1.TXT", Shared}, {"LONGNA~1.TXT", Shared}}},
    {"two trailing dots list under no name DOS takes", {"letter43.."}, {{"LETTER43.", Invalid}}},
    {"Cyrillic keeps its host bytes", {"отчёт.txt", "Ёлка"},
     {{"\xD0\xBE\xD1\x82\xD1\x87~1.TXT", NotAscii}, {"\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0", NotAscii}}},
    {"an alias of a mixed name can be plain ASCII", {"draft_Музыка.txt", "Backup_Ёлка.txt"},
     {{"DRAFT_~1.TXT", Ok}, {"BACKUP~1.TXT", Ok}}},
    {"outside every code page", {"café.txt", "bad\xFF.txt"}, {{"CAF\xC3\xA9.TXT", NotAscii}, {"BAD\xFF.TXT", NotAscii}}},
    {"a name outside ASCII numbers with the others", {"abcdefgh_ф.txt", "abcdefghij.txt"},
     {{"ABCDEF~1.TXT", Ok}, {"ABCDEF~2.TXT", Ok}}},
    {"a Wine-shaped name that a long name hashes to", {"longfilename.txt", "LONG~LMQ.TXT", "LONG~AAA.TXT"},
     {{"LONGFI~1.TXT", Ok}, {"LONG~L~1.TXT", Ok}, {"LONG~AAA.TXT", Ok}}},
    {"dot entries where the host lists them", {".", "..", "..."}, {{".", Ok}, {"..", Ok}, {"~1", Ok}}},
    {"dots alone pass for no dot entry", {"...", "...."}, {{"..", Invalid}, {"...", Invalid}}},
};

TEST(DosNames, NamesAsTheDosEnvironmentMakesThem)
{
    // Each row is a directory of its own, so numbering starts afresh with it.
    for (const AliasCase& c : kAliases)
        EXPECT_EQ(NamesOf(c.host), c.dos) << c.name;
}

TEST(DosNames, TenthAliasGivesUpACharacter)
{
    Names host;
    for (char c = '0'; c <= '9'; ++c)
        host.push_back(std::string("longname_") + c + ".txt");
    const Listing dos = NamesOf(host);
    EXPECT_EQ(dos[0].name, "LONGNA~1.TXT");
    EXPECT_EQ(dos[8].name, "LONGNA~9.TXT");
    // Nine aliases fit beside six letters; the tenth needs two digits and shortens the base to
    // LONGN, still eight characters in all.
    EXPECT_EQ(dos[9].name, "LONGN~10.TXT");
    EXPECT_EQ(dos[9].fault, Ok);
}

// Names built from few letters, dots, blanks and tildes, so that bases,
// twins and alias-like names meet often.
Names RandomNames(std::mt19937& random, int count)
{
    // Letters that stand here twice are drawn twice as often. The dot has two places of twenty, so
    // about one character in ten is a dot and names with several of them are common.
    static constexpr std::string_view Letters = "aAbB.. ~1xyzLONGNAME";
    Names names;
    // The dot entries count as seen from the start and are never drawn. Neither is a name twice,
    // as one host directory cannot hold it twice; names that differ only in case do occur.
    std::set<std::string> seen{".", ".."};
    while (static_cast<int>(names.size()) < count) {
        std::string name;
        const int length = 1 + static_cast<int>(random() % 14);
        for (int i = 0; i < length; ++i)
            name += Letters[random() % Letters.size()];
        if (seen.insert(name).second)
            names.push_back(name);
    }
    return names;
}

TEST(DosNames, ANameGivenTwiceIsRefusedForBothAndEveryOtherNameIsOne)
{
    // The fixed seed gives the same forty listings in each run, and the message names the round
    // and the host name.
    std::mt19937 random(1996);
    for (int round = 0; round < 40; ++round) {
        const Names host = RandomNames(random, 60);
        const std::vector<DosName> dos = MakeDosNames(host);
        // Counts how many files got each name. It has to be filled completely before the faults
        // are looked at, because the first holder of a name is marked for a twin that comes later.
        std::multiset<std::string> given;
        for (const DosName& d : dos)
            given.insert(d.name);
        for (std::size_t i = 0; i < dos.size(); ++i) {
            const bool twice = given.count(dos[i].name) > 1;
            // Checks both directions: a name given twice without the fault fails, and so does the
            // fault on a name that stands alone.
            EXPECT_EQ(twice, dos[i].fault == Shared) << '"' << host[i] << "\" round " << round;
        }
    }
}

} // namespace
