/*
 * Drives the DOS-name browser and the host-name browser with scripted keys over temporary drives,
 * and checks the rows shown, the path given back and, for the DOS one, the directory left current.
 * RunBrowser and RunHostBrowser queue the keys, run the browser and turn the screen recorded at
 * each key into row texts. A test that has to reach a certain row often lists the directory once,
 * has Choose count the steps to the row, and runs again with those keys. A DriveTree must be alive
 * before a run, since it maps the drives and makes C: current.
 */
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/file_browser.h"
#include "drive_tree.h"
#include "platform/console/key_codes.h"
#include "platform/dos/directories.h"
#include "platform/dos/drives.h"
#include "support/end_status.h"
#include "support/open_descriptors.h"
#include "platform/text/host_text_cells.h"
#include "platform/text/text_utils.h"
#include "ui/screen.h"
#include "ui/screen_probe.h"

namespace {

// Row texts start in column 29 and have 23 cells; body rows are 5 .. 17.
constexpr int RowCol = 29;
// A row is 12 cells of name, one blank and 10 cells of size or mark: 12 + 1 + 10 = 23. The row
// builders below must keep that sum, since tests compare whole rows.
constexpr int RowCells = 23;
constexpr int FirstRow = 5;
constexpr int LastRow = 17;

// Both marks are 10 characters and fill the size column. The blank after \x10 also ends the hex
// escape, which would otherwise take the D of DISK as another digit.
const std::string DiskMark = "\x10  DISK  \x11";
const std::string SubdirMark = "\x10 SUBDIR \x11";

std::string DriveRow(char letter)
{
    return "[" + std::string(1, letter) + "]          " + DiskMark;
}

// The name may have 12 characters at most: the padding is an unsigned difference, and a longer
// name would wrap it to a huge count.
std::string DirRow(const std::string& name)
{
    return name + std::string(12 - name.size(), ' ') + " " + SubdirMark;
}

// A file row of a short name and a size of up to 10 characters.
std::string FileRow(const std::string& name, const std::string& size)
{
    // "d.txt" and "3" give 5 characters, 7 blanks, the separating blank, 9 blanks and the digit:
    // 23 cells.
    return name + std::string(12 - name.size(), ' ') + " " + std::string(10 - size.size(), ' ') + size;
}

// The rows a listing showed, blank rows left out.
std::vector<std::string> ListedRows(const ScreenPicture& picture)
{
    std::vector<std::string> rows;
    // The window has 13 body rows, so of a longer listing only the part on screen is seen.
    for (int row = FirstRow; row <= LastRow; ++row) {
        std::string text;
        for (int col = RowCol; col < RowCol + RowCells; ++col)
            text += static_cast<char>(picture[CellOffset(col, row)]);
        // Leaving out blank rows means that the index of a text equals its distance from the first
        // row only while no blank row lies between; Choose counts on that.
        if (text != std::string(RowCells, ' '))
            rows.push_back(text);
    }
    return rows;
}

// The result of one run. There is one listing for each key read, so at(0) is the start directory
// and back() is what was on screen at the last key.
struct Browse {
    std::string path;                               // what BrowseFiles gave back
    std::vector<std::vector<std::string>> listings; // the rows shown at each key
    std::string currentDir;                         // afterwards
    BrowseEnd end;
};

// Runs the browser once from the start directory and fails if it ends before it has read all the
// keys.
Browse RunBrowser(const std::string& start, const std::vector<KeyCode>& keys)
{
    ResetScriptedConsole();
    ClearPage(0x80);
    for (KeyCode key : keys)
        ScriptKeys({key});
    // The path goes in as the start directory and comes out as the choice, which is empty after
    // Esc.
    ShortText path(start);
    // The form reads the start directory right before it opens the browser.
    const BrowseEnd end = BrowseFiles(path, GetCurrentDir());
    Browse browse;
    browse.end = end;
    browse.path = path.Str();
    // Keys that only move the bar repeat the same listing: Down, Enter, Esc give the start
    // directory twice and then the directory entered.
    for (int n = 0; n < Trace().keysRead; ++n)
        browse.listings.push_back(ListedRows(ScreenAtKey(n)));
    browse.currentDir = GetCurrentDir().Str();
    // A key left over means that the browser ended sooner than the test expects, so such a run
    // fails even if its path happens to be right.
    EXPECT_EQ(KeysLeft(), 0) << start;
    return browse;
}

// The rows of the first listing from start; the process goes back to the
// directory it was in afterwards.
std::vector<std::string> FirstListing(const std::string& start)
{
    // Esc leaves the process in the directory listed last, so it has to be put back here;
    // otherwise the next run would begin from another current directory.
    const ShortText startDir = GetCurrentDir();
    const Browse browse = RunBrowser(start, {KeyEsc});
    ChangeDir(startDir);
    return browse.listings.at(0);
}

// Down to the row that begins with the text, then Enter.
std::vector<KeyCode> Choose(const std::vector<std::string>& rows, const std::string& begin)
{
    // rfind with position 0 tests the beginning only. Callers put a blank after a short name, so
    // that "SUB " cannot match a longer name such as SUBWAY.
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const std::string& r) { return r.rfind(begin, 0) == 0; });
    EXPECT_NE(row, rows.end()) << "no row begins with \"" << begin << "\"";
    // The bar starts on the first row, so the index is the number of Down keys: a row at index 2
    // takes Down, Down, Enter.
    std::vector<KeyCode> keys(row - rows.begin(), KeyDown);
    keys.push_back(KeyEnter);
    return keys;
}

// Joins key sequences for a walk through several directories; the first list is taken by value, so
// the caller's stays as it was.
std::vector<KeyCode> Then(std::vector<KeyCode> keys, const std::vector<KeyCode>& more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// Drive rows are told by their opening bracket; the names in these trees never begin with one.
std::vector<std::string> DriveRowsOf(const std::vector<std::string>& rows)
{
    std::vector<std::string> drives;
    for (const std::string& row : rows)
        if (row[0] == '[')
            drives.push_back(row);
    return drives;
}

// The letters to map, the start directory, the expected drive counts and the complete first
// listing.
struct DriveCase {
    const char* name;
    const char* mapped;
    const char* start;
    int floppies, hardDrives;
    std::vector<std::string> rows;
};

TEST(BrowseFiles, DriveRowsLeaveOutTheCurrentDrive)
{
    // Drives count as unbroken runs, floppies from A: and hard drives from C:. With "ACEF" the run
    // from C: stops at the missing D:, so there is one hard drive, E: and F: get no row, and E:
    // being current removes nothing. With "BC" the missing A: leaves no floppy at all.
    const DriveCase cases[] = {
        {"floppy A:, hard drives C: and D:, C: current", "ACD", "C:\\", 1, 2, {DriveRow('A'), DriveRow('D')}},
        {"two floppies, D: current", "ABCD", "D:\\", 2, 2, {DriveRow('A'), DriveRow('B'), DriveRow('C')}},
        {"A: current", "ACD", "A:", 1, 2, {DriveRow('C'), DriveRow('D')}},
        {"C: alone", "C", "", 0, 1, {}},
        {"B: without A: is no floppy", "BC", "", 0, 1, {}},
        {"current drive after a gap leaves none out", "ACEF", "E:\\", 1, 1, {DriveRow('A'), DriveRow('C')}},
    };
    for (const DriveCase& c : cases) {
        DriveTree tree(c.mapped);
        const DriveCounts counts = CountMappedDrives();
        EXPECT_EQ(counts.Floppies, c.floppies) << c.name;
        EXPECT_EQ(counts.HardDrives, c.hardDrives) << c.name;
        const Browse browse = RunBrowser(c.start, {KeyEsc});
        // The trees hold no files, and a root has no dot entries, so the drive rows are the whole
        // listing.
        EXPECT_EQ(browse.listings.at(0), c.rows) << c.name;
        EXPECT_EQ(browse.path, "") << c.name;
    }
}

TEST(BrowseFiles, RowsOfTheThreeKinds)
{
    DriveTree tree("C");
    tree.Dir('C', "SUB");
    tree.File('C', "README.TXT", 1234567);
    tree.File('C', "FULL.DAT", 99999999);
    tree.File('C', "BIG.DAT", 100000000);
    // This is 5 GiB, more than 32 bits can hold, so the size must stay 64 bits wide all the way to
    // the row.
    tree.File('C', "HUGE.DAT", 5368709120);
    tree.File('C', "EMPTY", 0);
    std::vector<std::string> rows = FirstListing("");
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], DirRow("SUB"));
    // Only the grouping matters here: the directory stays at index 0, and the five files are
    // sorted to give fixed indexes.
    std::sort(rows.begin() + 1, rows.end());
    // 100,000,000 / 1024 = 97,656.25, which rounds up to 97,657K. In bytes the number would need
    // 11 characters with its commas, one more than the column has.
    EXPECT_EQ(rows[1], "big.dat         97,657K") << "past the column: in K, rounded up";
    EXPECT_EQ(rows[2], FileRow("empty", "0"));
    EXPECT_EQ(rows[3], "full.dat     99,999,999") << "the most bytes the column holds";
    EXPECT_EQ(rows[4], "huge.dat     5,242,880K");
    EXPECT_EQ(rows[5], "readme.txt    1,234,567");
}

TEST(BrowseFiles, SubdirectoriesBeforeFiles)
{
    DriveTree tree("AC");
    for (const char* name : {"ONE.TXT", "TWO.TXT", "THREE.TXT"})
        tree.File('C', name, 10);
    for (const char* name : {"DIRA", "DIRB", "DIRC"})
        tree.Dir('C', name);
    const std::vector<std::string> rows = FirstListing("");
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], DriveRow('A'));
    // After the drive row, indexes 1 to 3 must be the directories and 4 to 6 the files. Each slice
    // is sorted by itself, so a file among the directories still shows up as a difference.
    std::vector<std::string> dirs(rows.begin() + 1, rows.begin() + 4);
    std::vector<std::string> files(rows.begin() + 4, rows.end());
    std::sort(dirs.begin(), dirs.end());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(dirs, (std::vector<std::string>{DirRow("DIRA"), DirRow("DIRB"), DirRow("DIRC")}));
    EXPECT_EQ(files[0].substr(0, 12), "one.txt     ");
    EXPECT_EQ(files[1].substr(0, 12), "three.txt   ");
    EXPECT_EQ(files[2].substr(0, 12), "two.txt     ");
}

// Whatever order the host directory has, each group is in the order of the
// DOS names: name, then extension; "_" after the letters, as in upper case.
TEST(BrowseFiles, RowsAreSortedByDosNameWithinEachGroup)
{
    DriveTree tree("AC");
    for (const char* name : {"TOP/ZED", "TOP/_UNDER", "TOP/ALPHA", "TOP/A-B"})
        tree.Dir('C', name);
    for (const char* name : {"z.zip", "_x.txt", "B.TXT", "AB", "a-b.txt", "A.TXT"})
        tree.File('C', std::string("TOP/") + name, 1);
    const std::vector<std::string> rows = FirstListing("C:\\TOP");
    // "a.txt" comes before "a-b.txt" because the name A is compared before any extension;
    // comparing whole strings would reverse them, as "-" is below "." in ASCII. "_" lies above "Z"
    // but below "a", so comparing in lower case would move it to the front.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        DriveRow('A'),
                        DirRow("."), DirRow(".."), DirRow("A-B"), DirRow("ALPHA"), DirRow("ZED"), DirRow("_UNDER"),
                        FileRow("a.txt", "1"), FileRow("a-b.txt", "1"), FileRow("ab", "1"), FileRow("b.txt", "1"),
                        FileRow("z.zip", "1"), FileRow("_x.txt", "1")}));
}

TEST(BrowseFiles, DotEntriesOfASubdirectory)
{
    DriveTree tree("C");
    tree.File('C', "SUB/INNER.TXT", 1);
    tree.File('C', "TOP.TXT", 2);
    const std::vector<std::string> sub = FirstListing("C:\\SUB");
    EXPECT_NE(std::find(sub.begin(), sub.end(), DirRow(".")), sub.end());
    EXPECT_NE(std::find(sub.begin(), sub.end(), DirRow("..")), sub.end());

    // The keys are counted in the listing of SUB; the final Esc is read in the directory that ".."
    // opened, which makes back() the parent's listing.
    const Browse up = RunBrowser("C:\\SUB", Then(Choose(sub, ".. "), {KeyEsc}));
    EXPECT_EQ(up.currentDir, "C:\\") << "\"..\" lists the parent";
    EXPECT_EQ(up.listings.back(), (std::vector<std::string>{DirRow("SUB"), FileRow("top.txt", "2")}));
    ChangeDir("C:\\");

    const Browse same = RunBrowser("C:\\SUB", Then(Choose(sub, ".  "), {KeyEsc}));
    EXPECT_EQ(same.currentDir, "C:\\SUB") << "\".\" lists the same directory again";
    EXPECT_EQ(same.listings.back(), sub);
}

TEST(BrowseFiles, DriveRowKeepsThatDrivesOwnDirectory)
{
    DriveTree tree("CD");
    tree.File('D', "WORK/D.TXT", 3);
    ChangeDir("D:\\WORK");
    // Going back to C: leaves D: with its own current directory \WORK, and the [D] row has to open
    // that one and not the root of D:.
    ChangeDir("C:\\");
    const Browse browse = RunBrowser("C:\\", {KeyEnter, KeyEsc});
    EXPECT_EQ(browse.listings.at(0).at(0), DriveRow('D'));
    const std::vector<std::string>& work = browse.listings.at(1);
    EXPECT_EQ(DriveRowsOf(work), std::vector<std::string>{DriveRow('C')}) << "D: is current now";
    EXPECT_NE(std::find(work.begin(), work.end(), FileRow("d.txt", "3")), work.end()) << "D:\\WORK is listed";
    EXPECT_EQ(browse.currentDir, "D:\\WORK");
    EXPECT_EQ(browse.path, "");
}

// A drive whose directory went away after it was listed ends the call with
// that drive named, in the directory listed last.
TEST(BrowseFiles, ADriveThatCannotBeEnteredIsToldBack)
{
    DriveTree tree("CD");
    tree.Dir('C', "SUB");
    tree.Dir('D', "WORK");
    ChangeDir("D:\\WORK");
    ChangeDir("C:\\SUB");
    // D: still has \WORK as its current directory, but the host directory behind it is gone, so
    // Enter on [D] cannot succeed. WORK must be empty, since remove does not delete a directory
    // with contents.
    std::filesystem::remove(tree.Host("D/WORK"));
    // There is no Esc after Enter: the browser ends by itself here, and an unread key would fail
    // the check in RunBrowser.
    const Browse browse = RunBrowser("C:\\SUB", {KeyEnter});
    EXPECT_EQ(browse.listings.at(0).at(0), DriveRow('D'));
    EXPECT_EQ(browse.end.stop, BrowseStop::DriveUnusable);
    EXPECT_EQ(browse.end.drive.Str(), "D:");
    EXPECT_EQ(browse.path, "C:\\SUB") << "the directory listed last, to browse on from";
    EXPECT_EQ(browse.currentDir, "C:\\SUB");
}

TEST(BrowseFiles, EscLeavesTheLastListedDirectory)
{
    DriveTree tree("C");
    tree.Dir('C', "SUB/DEEP");
    const std::vector<std::string> top = FirstListing("C:\\");
    // After Esc the directory walked into stays current, whereas choosing a file brings the start
    // directory back, as the next tests show.
    const Browse browse = RunBrowser("C:\\", Then(Choose(top, "SUB "), {KeyEsc}));
    EXPECT_EQ(browse.path, "");
    EXPECT_EQ(browse.currentDir, "C:\\SUB");
}

struct ChosenCase {
    const char* name;
    const char* hostFile;   // below C:\FILES
    const char* row;        // the beginning of its row
    const char* path;       // what comes back
};

TEST(BrowseFiles, ChosenFileComesBackAsItsFullPath)
{
    // Rows show file names in lower case and the path gives them in upper case. The alias
    // releas~1.txt fills all 12 name cells, so its row text has no blank to end it.
    const ChosenCase cases[] = {
        {"upper-case host name", "README.TXT", "readme.txt ", "C:\\FILES\\README.TXT"},
        {"lower-case host name", "notes.txt", "notes.txt ", "C:\\FILES\\NOTES.TXT"},
        {"mixed-case host name", "Mixed.Doc", "mixed.doc ", "C:\\FILES\\MIXED.DOC"},
        {"long host name by its alias", "Release notes 2026.txt", "releas~1.txt", "C:\\FILES\\RELEAS~1.TXT"},
    };
    for (const ChosenCase& c : cases) {
        DriveTree tree("C");
        tree.Dir('C', "HOME");
        tree.File('C', std::string("FILES/") + c.hostFile, 5);
        // HOME is neither the root nor the directory listed, so the check below can tell a real
        // return to the start directory from merely staying somewhere.
        ChangeDir("C:\\HOME");
        const std::vector<std::string> rows = FirstListing("C:\\FILES");
        const Browse browse = RunBrowser("C:\\FILES", Choose(rows, c.row));
        EXPECT_EQ(browse.path, c.path) << c.name;
        EXPECT_EQ(browse.currentDir, "C:\\HOME") << c.name << ": the start directory is back";
    }
}

TEST(BrowseFiles, FileChosenAfterWalkingIn)
{
    DriveTree tree("C");
    tree.File('C', "SUB/DEEP/FOUND.ZIP", 9);
    const std::vector<std::string> top = FirstListing("C:\\");
    const std::vector<std::string> sub = FirstListing("C:\\SUB");
    const std::vector<std::string> deep = FirstListing("C:\\SUB\\DEEP");
    // SUB is the first row at the root, while DEEP and found.zip each follow "." and "..", so the
    // keys are Enter, then Down, Down, Enter twice.
    const Browse browse =
        RunBrowser("C:\\", Then(Then(Choose(top, "SUB "), Choose(sub, "DEEP ")), Choose(deep, "found.zip")));
    EXPECT_EQ(browse.path, "C:\\SUB\\DEEP\\FOUND.ZIP");
    EXPECT_EQ(browse.currentDir, "C:\\");
}

TEST(BrowseFiles, EmptyRootOfASingleDriveListsNothing)
{
    // With no row to choose, Enter ends the browser with an empty path just as Esc does.
    for (KeyCode key : {KeyEnter, KeyEsc}) {
        DriveTree tree("C");
        const Browse browse = RunBrowser("", {key});
        EXPECT_EQ(browse.listings.at(0), std::vector<std::string>{});
        EXPECT_EQ(browse.path, "");
    }
}

TEST(BrowseFiles, ShowsItsWindowAndPutsTheFormBack)
{
    DriveTree tree("C");
    tree.File('C', "A.TXT", 1);
    ClearPage(0x80);
    // The cell lies inside the browser's window, so it is covered while the window is open and
    // must be back for the two snapshots to be equal.
    PutChar(40, 10, 'F', 0x80);
    const Snapshot form = TakeSnapshot();
    ScriptKeys({KeyEsc});
    ShortText path;
    BrowseFiles(path, GetCurrentDir());
    EXPECT_TRUE(TakeSnapshot() == form);
    EXPECT_FALSE(Trace().cursorHidden);
    const ScreenPicture& shown = ScreenAtKey(0);
    std::string title;
    for (int col = 37; col < 42; ++col)
        title += static_cast<char>(shown[CellOffset(col, 4)]);
    EXPECT_EQ(title, "FILES");
    // Each cell is a character byte followed by its attribute byte, hence the + 1 for the colours.
    EXPECT_EQ(shown[CellOffset(28, 4) + 1], 0x4E);
    EXPECT_EQ(shown[CellOffset(28, 5) + 1], 0xA0) << "the bar on the first row";
}

TEST(BrowseFiles, StartDirectoryThatCannotBeEnteredStops)
{
    DriveTree tree("C");
    // No keys are scripted, as the program ends with status 3 before it reads one.
    EXPECT_EQ(EndStatus([] { RunBrowser("C:\\MISSING", {}); }), 3);
    EXPECT_EQ(TakeStandardOutput().rfind("Runtime error 003 at ", 0), 0u);
}

TEST(BrowseFiles, ManyOpeningsCostNoMoreThanOne)
{
    DriveTree tree("CD");
    tree.File('C', "SUB/A.TXT", 1);
    const auto browse = [] {
        ResetScriptedConsole();
        ScriptKeys({KeyDown, KeyEnter, KeyEsc});   // into SUB and out with Esc
        ShortText path = "C:\\";
        BrowseFiles(path, "C:\\");
        // Esc leaves SUB current, and the next round has to begin at the root again.
        ChangeDir("C:\\");
    };
    browse();   // the first openings settle the platform's own bookkeeping
    browse();
    const auto files = OpenDescriptors();
    // The heap is read after the descriptor list is stored, so the memory of that list is already
    // in the figure that the last check compares with.
    const std::size_t heap = mallinfo2().uordblks;
    for (int i = 0; i < 30; ++i)
        browse();
    EXPECT_EQ(OpenDescriptors(), files);
    EXPECT_EQ(mallinfo2().uordblks, heap);
}

// The browser of the shell form: host names, host paths, and a row for
// each host entry.
struct HostBrowse {
    std::string path;
    NameFault fault = NameFault::None;
    std::vector<std::vector<std::string>> listings;
};

// Works as RunBrowser does, but the path is a host path, and the call also reports a fault of the
// chosen name.
HostBrowse RunHostBrowser(const std::string& start, const std::vector<KeyCode>& keys)
{
    ResetScriptedConsole();
    ClearPage(0x80);
    for (KeyCode key : keys)
        ScriptKeys({key});
    HostBrowse browse;
    browse.path = start;
    browse.fault = BrowseHostFiles(browse.path).fault;
    for (int n = 0; n < Trace().keysRead; ++n)
        browse.listings.push_back(ListedRows(ScreenAtKey(n)));
    EXPECT_EQ(KeysLeft(), 0) << start;
    return browse;
}

TEST(BrowseHostFiles, EachRowTakesItsOwnHostEntry)
{
    DriveTree tree("C");
    // Two names that differ only in case, one with a quote and a backslash, one with a line feed,
    // one with a byte that is not valid UTF-8, one of 255 bytes and one in Cyrillic. A path
    // rebuilt from the row text could not give all of these back.
    const std::vector<std::string> names = {"Tools.zip", "tools.zip", "a\"b\\c.zip", "line\nfeed.zip",
                                            "bad\xff.txt", std::string(251, 'x') + ".bin", "Отчёт.txt"};
    for (const std::string& name : names)
        tree.File('C', "UP/" + name, 7);
    const std::string up = tree.Host("C/UP");
    const std::vector<std::string> rows = RunHostBrowser(up, {KeyEsc}).listings.at(0);
    for (const std::string& name : names) {
        // A row is found by its first 12 cells, with the name cut and padded to that width, so the
        // names must differ within those cells.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) {
            return r.substr(0, 12) == PadRight(HostCellsCut(name, 12), 12).Str();
        });
        ASSERT_NE(row, rows.end()) << name;
        std::vector<KeyCode> keys(static_cast<std::size_t>(row - rows.begin()), KeyDown);
        keys.push_back(KeyEnter);
        const HostBrowse chosen = RunHostBrowser(up, keys);
        EXPECT_EQ(chosen.path, up + "/" + name);
        EXPECT_EQ(chosen.fault, NameFault::None);
    }
}

TEST(BrowseHostFiles, RowsSortedByHostNameDirectoriesFirst)
{
    DriveTree tree("C");
    for (const char* file : {"b.txt", "A-B.txt", "a.txt", "Z", ".hidden"})
        tree.File('C', std::string("UP/") + file, 1);
    tree.Dir('C', "UP/zeta");
    tree.Dir('C', "UP/Alpha");
    // Upper and lower case sort together: A-B.txt stands between a.txt and b.txt, and Z comes
    // last. A name that begins with a dot is listed like the others.
    EXPECT_EQ(RunHostBrowser(tree.Host("C/UP"), {KeyEsc}).listings.at(0),
              (std::vector<std::string>{DirRow("."), DirRow(".."), DirRow("Alpha"), DirRow("zeta"),
                                        FileRow(".hidden", "1"), FileRow("a.txt", "1"), FileRow("A-B.txt", "1"),
                                        FileRow("b.txt", "1"), FileRow("Z", "1")}));
}

TEST(BrowseHostFiles, DriveRowsOpenEachDrivesDirectory)
{
    DriveTree tree("CD");
    tree.File('D', "deep/x.txt", 1);
    tree.File('D', "top.txt", 2);
    tree.File('C', "UP/y.txt", 3);
    // In C:'s UP: [D], ".", "..", y.txt; [D] lists D:'s directory: [C], deep, top.txt.
    const HostBrowse browse = RunHostBrowser(tree.Host("C/UP"), {KeyEnter, KeyDown, KeyDown, KeyEnter});
    EXPECT_EQ(browse.listings.at(0).front(), DriveRow('D'));
    EXPECT_EQ(browse.listings.at(1),
              (std::vector<std::string>{DriveRow('C'), DirRow("deep"), FileRow("top.txt", "2")}));
    // What comes back is the path in the host directory mapped as D:, without a drive letter.
    EXPECT_EQ(browse.path, tree.Host("D/top.txt"));
}

TEST(BrowseHostFiles, DotDotGoesUpToTheDrivesDirectory)
{
    DriveTree tree("C");
    tree.File('C', "UP/SUB/x.txt", 1);
    tree.File('C', "top.txt", 1);
    // ".." twice, then the root lists no "." or "..": UP, top.txt.
    const HostBrowse browse =
        RunHostBrowser(tree.Host("C/UP/SUB"), {KeyDown, KeyEnter, KeyDown, KeyEnter, KeyDown, KeyEnter});
    // Keys 0 and 1 are read in SUB, 2 and 3 in UP, so the screen at key 4 is the first one of the
    // root.
    EXPECT_EQ(browse.listings.at(4), (std::vector<std::string>{DirRow("UP"), FileRow("top.txt", "1")}));
    EXPECT_EQ(browse.path, tree.Host("C/top.txt"));
}

TEST(BrowseHostFiles, EscGivesTheEmptyPath)
{
    DriveTree tree("C");
    // The start directory passed in must not come back as if it had been chosen.
    EXPECT_EQ(RunHostBrowser(tree.Host("C"), {KeyEsc}).path, "");
}

} // namespace
