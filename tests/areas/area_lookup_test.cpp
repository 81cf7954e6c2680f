/*
 * Checks LookupArea against small area tables written to a temporary drive C:. Describe turns the
 * record into one line of text, so that a single comparison covers all twelve fields, the ones
 * that should be empty included. The record is input as well as output: a lookup that finds the
 * asked name already in Area behaves differently from one that has to search. The later tests
 * cover the byte order mark, files left open and the end of the run when the table cannot be
 * opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "area_table_fixture.h"
#include "areas/area_lookup.h"
#include "platform/dos/directories.h"
#include "ui/screen.h"
#include "ui/screen_probe.h"

namespace {

constexpr const char* ThreeRecords =
    "PATH C:\\ECHO\\A\r\nAREA A\r\nDOWNLINKS 2:5020/1\r\n"
    "PATH C:\\ECHO\\B\r\nAREA B\r\nCOMMENT second\r\n"
    "PATH C:\\ECHO\\C\r\nAREA C\r\nGROUP g\r\n";

// The filled fields of a record as "KEYWORD=value" joined by "|".
std::string Describe(const AreaRecord& record)
{
    // This order, not the order of the lines in the table, fixes the order in the text, so
    // expected strings have to follow it: GROUP comes before COMMENT, for instance.
    const std::pair<const char*, const ShortText*> fields[] = {
        {"PATH", &record.Path},           {"EXCLUDE", &record.Exclude},   {"AREA", &record.Area},
        {"UPLINKS", &record.Uplinks},     {"DOWNLINKS", &record.Downlinks}, {"GROUP", &record.Group},
        {"COMMENT", &record.Comment},     {"TEMPLATE", &record.Template}, {"SEMAPHORE", &record.Semaphore},
        {"EXEC", &record.Exec},           {"NOTIFY", &record.Notify},     {"FLAGS", &record.Flags},
    };
    std::string text;
    for (const auto& [keyword, value] : fields) {
        // Skipping empty fields makes a cleared record read as "", and a value left over from
        // another record shows up as an extra part.
        if (value->Empty())
            continue;
        if (!text.empty())
            text += "|";
        text += std::string(keyword) + "=" + value->Str();
    }
    return text;
}

struct LookupCase {
    const char* name;
    const char* table;
    const char* ask;
    const char* heldArea;      // the record's Area on entry
    const char* heldComment;   // the record's Comment on entry
    const char* found;         // Describe of the record afterwards
};

// The cases that hold a name on entry show what a "PATH" line does. With "A" held and asked for,
// "COMMENT early" is stored, then the first "PATH" finds a matching record and ends the search, so
// the result has no PATH. With nothing held, the same "PATH" clears the early comment and the
// record is read as usual. Values read from the table come back in upper case, while a held "held"
// that survives keeps its lower case.
const LookupCase LookupCases[] = {
    {"middle record", ThreeRecords, "B", "", "", "PATH=C:\\ECHO\\B|AREA=B|COMMENT=SECOND"},
    {"last record", ThreeRecords, "C", "", "", "PATH=C:\\ECHO\\C|AREA=C|GROUP=G"},
    {"no such area", ThreeRecords, "D", "", "", ""},
    {"first of two with the same area",
     "PATH C:\\ONE\r\nAREA X\r\nPATH C:\\TWO\r\nAREA X\r\n", "X", "", "", "PATH=C:\\ONE|AREA=X"},
    {"missing keyword emptied though held", ThreeRecords, "A", "Q", "held",
     "PATH=C:\\ECHO\\A|AREA=A|DOWNLINKS=2:5020/1"},
    {"lower-case line matches upper-case name", "path c:\\new\r\narea files.new\r\n", "FILES.NEW", "", "",
     "PATH=C:\\NEW|AREA=FILES.NEW"},
    {"lower-case name never matches", "path c:\\new\r\narea files.new\r\n", "files.new", "", "", ""},
    {"commented PATH and comment lines ignored",
     "PATH C:\\A\r\nAREA A\r\n;PATH D:\\OLD\r\n ; comment\r\nCOMMENT kept\r\n", "A", "", "",
     "PATH=C:\\A|AREA=A|COMMENT=KEPT"},
    {"semicolon glued to PATH", "PATH;X\r\nAREA A\r\n", "A", "", "", "PATH=;X|AREA=A"},
    {"semicolon behind the keyword stays in the value", "PATH P\r\nAREA A\r\nComment New files ; daily\r\n", "A",
     "", "", "PATH=P|AREA=A|COMMENT=NEW FILES ; DAILY"},
    {"tab belongs to the keyword", "PATH P\r\nAREA\tA\r\n", "A", "", "", ""},
    {"last of a repeated keyword counts", "PATH P\r\nAREA A\r\nCOMMENT one\r\nCOMMENT two\r\n", "A", "", "",
     "PATH=P|AREA=A|COMMENT=TWO"},
    {"blanks around keyword and value", "   PATH    C:\\A   \r\n  AREA   A  \r\n", "A", "", "", "PATH=C:\\A|AREA=A"},
    {"unknown keyword and empty line ignored", "PATH P\r\n\r\nHATCH yes\r\nAREA A\r\n", "A", "", "",
     "PATH=P|AREA=A"},
    {"lone LF line ends", "PATH P\nAREA A\nFLAGS f\n", "A", "", "", "PATH=P|AREA=A|FLAGS=F"},
    {"empty table keeps a record of the name", "", "X", "X", "held", "AREA=X|COMMENT=held"},
    {"empty table empties a record of another name", "", "X", "Y", "held", ""},
    {"lines before the first PATH fill a held match", "COMMENT early\r\nPATH P\r\nAREA A\r\n", "A", "A", "",
     "AREA=A|COMMENT=EARLY"},
    {"lines before the first PATH are cleared by it", "COMMENT early\r\nPATH P\r\nAREA A\r\n", "A", "", "",
     "PATH=P|AREA=A"},
};

TEST(LookupArea, FindsTheRecordOfTheName)
{
    for (const LookupCase& c : LookupCases) {
        AreaTableDrive drive(c.table);
        AreaRecord record;
        record.Area = c.heldArea;
        record.Comment = c.heldComment;
        LookupArea(c.ask, record);
        EXPECT_EQ(Describe(record), c.found) << c.name;
        EXPECT_EQ(TakeStandardOutput(), "") << c.name;
    }
}

// The second lookup stops at the first "PATH" line: a table changed between
// the two lookups does not change the record.
TEST(LookupArea, SameNameTwiceKeepsTheFirstResult)
{
    AreaTableDrive drive(ThreeRecords);
    AreaRecord record;
    LookupArea("B", record);
    // The new table has the same area name but another path and comment, so reading past its first
    // "PATH" line would change the text compared below.
    drive.WriteTable("PATH C:\\OTHER\r\nAREA B\r\nCOMMENT changed\r\n");
    LookupArea("B", record);
    EXPECT_EQ(Describe(record), "PATH=C:\\ECHO\\B|AREA=B|COMMENT=SECOND");
}

// The mark would spoil the first "PATH" line; it is told of once a run,
// however often the table is read.
TEST(LookupArea, SkipsAByteOrderMarkAndTellsOfItOnce)
{
    AreaTableDrive drive(std::string("\xEF\xBB\xBF") + ThreeRecords);
    AreaRecord record;
    LookupArea("A", record);
    EXPECT_EQ(Describe(record), "PATH=C:\\ECHO\\A|AREA=A|DOWNLINKS=2:5020/1");
    EXPECT_EQ(TakeStandardOutput(),
              "(!) C:\\KELMO.TBL begins with a UTF-8 byte order mark: skipped, the file is read as code page 866.\n");
    LookupArea("B", record);
    EXPECT_EQ(Describe(record), "PATH=C:\\ECHO\\B|AREA=B|COMMENT=SECOND");
    EXPECT_EQ(TakeStandardOutput(), "");
}

TEST(LookupArea, ClearAreaRecordEmptiesEveryField)
{
    // One letter for each of the twelve fields Describe lists, so a field that ClearAreaRecord
    // missed would appear in the text.
    AreaRecord record{"p", "e", "a", "u", "d", "g", "c", "t", "s", "x", "n", "f"};
    ClearAreaRecord(record);
    EXPECT_EQ(Describe(record), "");
}

TEST(LookupArea, LeavesNoFileOpen)
{
    AreaTableDrive drive(ThreeRecords);
    // Counted once the drive exists, so that whatever the fixture itself holds open is in both
    // counts.
    const int before = OpenDescriptors();
    AreaRecord record;
    // Odd turns find "B", even turns look for "D" in vain. The record never holds the asked name
    // on entry, so every turn has to search the table.
    for (int i = 0; i < 20; ++i)
        LookupArea(i % 2 ? "B" : "D", record);
    EXPECT_EQ(OpenDescriptors(), before);
}

// A table path near the 255-character limit still gets its closing " !".
TEST(LookupArea, UnopenableLongTablePathIsPrintedWhole)
{
    AreaTableDrive drive(ThreeRecords);
    // 3 + 250 makes a path of 253 characters, and " !" brings it to 255. With the 15 characters of
    // "(!) Can\x60t open " in front, the message has 270, more than one 255-character string could
    // hold.
    const std::string longPath = "C:\\" + std::string(250, 'T');
    Config.TableFile = longPath.c_str();
    // Has to follow the drive, whose constructor resets Shell and the console and would wipe out
    // the saved screen.
    SetUpFormScreen({0, 0});
    AreaRecord record;
    EXPECT_THROW(LookupArea("A", record), ProgramEnded);
    EXPECT_EQ(TakeStandardOutput(), "(!) Can\x60t open " + longPath + " !\n");
}

TEST(LookupArea, UnopenableTableEndsTheRunWithTheScreenPutBack)
{
    AreaTableDrive drive(ThreeRecords);
    Config.TableFile = "C:\\NOWHERE\\KELMO.TBL";
    ClearPage(0x1F);
    PutChar(10, 3, 'x');
    const Snapshot found = TakeSnapshot();
    // Saves the page with the 'x' on it and moves the cursor to 0, 0. The page and TextAttr are
    // then changed, so the values expected below can only come from the run's end putting them
    // back.
    SetUpFormScreen({4, 6});
    ClearPage(0x80);
    TextAttr = 0x4E;

    AreaRecord record;
    EXPECT_EQ(EndStatus([&] { LookupArea("A", record); }), 1);
    EXPECT_EQ(TakeStandardOutput(), "(!) Can\x60t open C:\\NOWHERE\\KELMO.TBL !\n");
    EXPECT_TRUE(TakeSnapshot() == found) << "the screen saved at set-up is back";
    EXPECT_EQ(TextAttr, 0x07);
    EXPECT_EQ(Trace().cursorCol, 4);
    EXPECT_EQ(Trace().cursorRow, 6);
    EXPECT_FALSE(Trace().shellFont);
    EXPECT_EQ(GetCurrentDir().Str(), "C:\\START");
}

} // namespace
