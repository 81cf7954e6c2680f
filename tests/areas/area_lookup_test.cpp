/*
 * Writes small area tables through a fixture, looks names up in them, and compares the record that
 * comes back as one line of text made by Describe. The record is input as well as output: what its
 * Area holds on entry decides whether the first PATH line already ends the lookup. Fixed tables
 * cover the single rules, and random ones compare LookupArea with a plain line-by-line reference.
 * The remaining tests cover repeated lookups, a byte order mark, clearing, open files and a table
 * that cannot be opened.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "area_table_fixture.h"
#include "areas/area_lookup.h"
#include "areas/table_line.h"
#include "platform/dos/line_scanner.h"
#include "platform/dos/text_files.h"
#include "platform/text/text_utils.h"

namespace {

constexpr const char* ThreeRecords =
    "PATH C:\\ECHO\\A\r\nAREA A\r\nDOWNLINKS 2:5020/1\r\n"
    "PATH C:\\ECHO\\B\r\nAREA B\r\nCOMMENT second\r\n"
    "PATH C:\\ECHO\\C\r\nAREA C\r\nGROUP g\r\n";

// The filled fields of a record as "KEYWORD=value" joined by "|".
std::string Describe(const AreaRecord& record)
{
    // The order is that of this list, not of the table, so a COMMENT line standing before GROUP
    // still comes out behind it. HostDir is not in the list and has to be checked apart.
    const std::pair<const char*, const ShortText*> fields[] = {
        {"PATH", &record.Path},           {"EXCLUDE", &record.Exclude},   {"AREA", &record.Area},
        {"UPLINKS", &record.Uplinks},     {"DOWNLINKS", &record.Downlinks}, {"GROUP", &record.Group},
        {"COMMENT", &record.Comment},     {"TEMPLATE", &record.Template}, {"SEMAPHORE", &record.Semaphore},
        {"EXEC", &record.Exec},           {"NOTIFY", &record.Notify},     {"FLAGS", &record.Flags},
    };
    std::string text;
    for (const auto& [keyword, value] : fields) {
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

// A held Area that equals the name ends the lookup at the first PATH line. With "COMMENT early",
// "PATH P", "AREA A" and A held, the comment is stored, then PATH finds the match and stops,
// giving AREA=A|COMMENT=EARLY. With nothing held, PATH clears the comment and the result is
// PATH=P|AREA=A. A result of "held" in lower case shows a field that was not written at all.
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
    {"lines between PATH and AREA kept", "PATH P\r\nCOMMENT c\r\nAREA A\r\nGROUP g\r\n", "A", "", "",
     "PATH=P|AREA=A|GROUP=G|COMMENT=C"},
    {"a later AREA line names the echo",
     "PATH P1\r\nAREA X\r\nCOMMENT c\r\nAREA B\r\nFLAGS f\r\nPATH P2\r\nAREA B\r\n", "B", "", "",
     "PATH=P1|AREA=B|COMMENT=C|FLAGS=F"},
    {"a later AREA line names another echo",
     "PATH P1\r\nAREA B\r\nCOMMENT c\r\nAREA X\r\nPATH P2\r\nAREA B\r\nGROUP g\r\n", "B", "", "",
     "PATH=P2|AREA=B|GROUP=G"},
    {"a later AREA line before the first PATH names the echo", "AREA X\r\nCOMMENT early\r\nAREA A\r\nPATH P\r\n",
     "A", "", "", "AREA=A|COMMENT=EARLY"},
    {"PATHS and AREAS lines are no keywords", "PATH P\r\nAREA X\r\nAREAS A\r\nPATHS Q\r\nPATH R\r\nAREA A\r\n", "A",
     "", "", "PATH=R|AREA=A"},
};

TEST(LookupArea, FindsTheRecordOfTheName)
{
    for (const LookupCase& c : LookupCases) {
        AreaTableDrive drive(c.table);
        AreaRecord record;
        record.Area = c.heldArea;
        record.Comment = c.heldComment;
        LookupArea(c.ask, record, TablePath);
        EXPECT_EQ(Describe(record), c.found) << c.name;
        EXPECT_EQ(TakeStandardOutput(), "") << c.name;
    }
}

// The lookup as the table's rule states it, every line read and split:
// the reference for the lookup that passes over records named otherwise.
void LookupLineByLine(const ShortText& name, AreaRecord& record)
{
    TextFile table;
    OpenText(table, TablePath);
    while (!AtEnd(table)) {
        const TableLine line = SplitTableLine(ScanLine(table));
        const AreaField* known = FindAreaField(line.keyword);
        // Comment lines, empty lines and look-alikes such as PATHS have no known keyword and are
        // dropped here.
        if (known == nullptr)
            continue;
        if (known->field == &AreaRecord::Path) {
            // The record gathered so far is judged before it is cleared. On a match the loop ends
            // with this PATH line unstored, since it belongs to the next record.
            if (record.Area == name)
                break;
            ClearAreaRecord(record);
        }
        // Each line overwrites its field, so the last of a repeated keyword counts. An AREA line
        // is not judged here but at the next PATH or the end, which lets a later AREA rename the
        // record.
        StoreUpperCase(record.*known->field, line.value);
    }
    // The last record has no PATH line after it, so it is judged here. After the break above the
    // names are equal and nothing is cleared.
    if (record.Area != name)
        ClearAreaRecord(record);
    CloseText(table);
}

// Random tables of records with repeated, missing and late "AREA" lines,
// look-alike keywords and lines before the first "PATH" line, looked up
// with records held or not.
TEST(LookupArea, PassingOverRecordsFindsWhatEveryLineGives)
{
    // The % becomes the index of the line in the table, so a wrong value tells which line it was
    // taken from.
    static const char* const Lines[] = {
        "PATH P%", "AREA A", "AREA B", "area c", "  Area   B  ", "COMMENT %", "GROUP %", "AREAS A", "PATHS %",
        ";AREA A", "AREA\tB", "", "DOWNLINKS %", "AREA;B", "PATH;%",
    };
    // The fixed seed gives the same tables on each run, so a failing round can be repeated.
    std::mt19937 random(28);
    for (int round = 0; round < 600; ++round) {
        std::string table;
        const int lines = static_cast<int>(random() % 30);
        for (int i = 0; i < lines; ++i) {
            std::string line = Lines[random() % std::size(Lines)];
            if (const std::size_t mark = line.find('%'); mark != std::string::npos)
                line.replace(mark, 1, std::to_string(i));
            table += line + (random() % 4 == 0 ? "\n" : "\r\n");
        }
        AreaTableDrive drive(table);
        const char* const name = round % 3 == 0 ? "A" : round % 3 == 1 ? "B" : "C";
        AreaRecord held;
        // About one round in four starts with the name already held, the case where lines before
        // the first PATH count.
        held.Area = random() % 4 == 0 ? name : "";
        held.Comment = "held";
        // Both lookups change their record, so each gets its own copy of the same start.
        AreaRecord expected = held, found = held;
        LookupLineByLine(name, expected);
        LookupArea(name, found, TablePath);
        ASSERT_EQ(Describe(found), Describe(expected)) << "round " << round << ":\n" << table;
    }
}

// The second lookup stops at the first "PATH" line: a table changed between
// the two lookups does not change the record.
TEST(LookupArea, SameNameTwiceKeepsTheFirstResult)
{
    AreaTableDrive drive(ThreeRecords);
    AreaRecord record;
    LookupArea("B", record, TablePath);
    drive.WriteTable("PATH C:\\OTHER\r\nAREA B\r\nCOMMENT changed\r\n");
    // The record holds B from the first lookup, so the new table's first line, a PATH, ends the
    // reading before a field is stored.
    LookupArea("B", record, TablePath);
    EXPECT_EQ(Describe(record), "PATH=C:\\ECHO\\B|AREA=B|COMMENT=SECOND");
}

// The mark would spoil the first "PATH" line; it is told of once a run,
// however often the table is read.
TEST(LookupArea, SkipsAByteOrderMarkAndTellsOfItOnce)
{
    AreaTableDrive drive(std::string("\xEF\xBB\xBF") + ThreeRecords);
    AreaRecord record;
    LookupArea("A", record, TablePath);
    EXPECT_EQ(Describe(record), "PATH=C:\\ECHO\\A|AREA=A|DOWNLINKS=2:5020/1");
    EXPECT_EQ(TakeStandardOutput(),
              "(!) C:\\KELMO.TBL begins with a UTF-8 byte order mark: skipped, the file is read as code page 866.\n");
    // The record now holds A, so the first PATH does not end this lookup and the table is read on
    // to B.
    LookupArea("B", record, TablePath);
    EXPECT_EQ(Describe(record), "PATH=C:\\ECHO\\B|AREA=B|COMMENT=SECOND");
    EXPECT_EQ(TakeStandardOutput(), "");
}

TEST(LookupArea, ClearAreaRecordEmptiesEveryField)
{
    // No value is empty, so a field that was left uncleared shows up in Describe or in the
    // separate check of HostDir.
    AreaRecord record{"p", "e", "a", "u", "d", "g", "c", "t", "s", "x", "n", "f", "/h"};
    ClearAreaRecord(record);
    EXPECT_EQ(Describe(record), "");
    EXPECT_EQ(record.HostDir, "");
}

TEST(LookupArea, LeavesNoFileOpen)
{
    AreaTableDrive drive(ThreeRecords);
    const int before = OpenDescriptors();
    AreaRecord record;
    // D is in no record and is read to the end of the table; B stops at the PATH line after its
    // record. Both ways out must close the file.
    for (int i = 0; i < 20; ++i)
        LookupArea(i % 2 ? "B" : "D", record, TablePath);
    EXPECT_EQ(OpenDescriptors(), before);
}

// The run ends on a table it cannot open; the lookup only says so, and
// the record stays as it was.
TEST(LookupArea, SaysWhenTheTableCannotBeOpened)
{
    AreaTableDrive drive(ThreeRecords);
        AreaRecord record;
    record.Area = "A";
    EXPECT_EQ(LookupArea("A", record, "C:\\NOWHERE\\KELMO.TBL").status, TableStatus::NotOpened);
    EXPECT_EQ(Describe(record), "AREA=A");
    EXPECT_EQ(TakeStandardOutput(), "");
    // The same record and drive with the right path are read, so the failure above came from the
    // path alone.
    EXPECT_EQ(LookupArea("A", record, TablePath).status, TableStatus::Read);
}

} // namespace
