#include <gtest/gtest.h>

#include <malloc.h>

#include <string>
#include <vector>

#include "area_table_fixture.h"
#include "areas/area_picker.h"
#include "platform/console/key_codes.h"
#include "platform/dos/directories.h"
#include "ui/screen.h"
#include "ui/screen_probe.h"

namespace {

// The echo name field the picker fills.
ShortText PickedName;

// Names start in column 4, the body rows are 5 .. 17, the title row is 4.
constexpr int NameCol = 4;
constexpr int FirstRow = 5;

constexpr const char* ThreeRecords =
    "PATH C:\\ECHO\\A\r\nAREA ALPHA\r\nDOWNLINKS 2:5020/1\r\n"
    "PATH C:\\ECHO\\B\r\nAREA BRAVO\r\n"
    "PATH C:\\ECHO\\C\r\nCOMMENT c\r\nAREA CHARLIE\r\n";

std::string PictureText(const ScreenPicture& picture, int row, int col, int count)
{
    std::string text;
    for (int c = col; c < col + count; ++c)
        text += static_cast<char>(picture[CellOffset(c, row)]);
    return text;
}

struct Picked {
    std::string echoName;
    std::vector<std::string> shown;   // each body row from column 4, 21 cells
    TableOutcome outcome;
    std::string output;
};

// Runs the picker over the table with the keys, from a blank form page.
Picked Pick(const char* table, std::initializer_list<KeyCode> keys, const char* echoName = "TYPED")
{
    AreaTableDrive drive(table);
    ClearPage(0x80);
    ScriptKeys(keys);
    PickedName = echoName;
    Picked picked;
    picked.outcome = PickArea(PickedName, TablePath);
    picked.echoName = PickedName.Str();
    picked.output = TakeStandardOutput();
    if (Trace().keysRead > 0)
        for (int row = FirstRow; row <= 17; ++row)
            picked.shown.push_back(PictureText(ScreenAtKey(0), row, NameCol, 21));
    return picked;
}

// The name as a body row shows it: 15 cells inside the window.
std::string Inside(const std::string& name)
{
    return (name + std::string(15, ' ')).substr(0, 15);
}

TEST(PickArea, ListsTheNamesInFileOrder)
{
    const Picked picked = Pick(ThreeRecords, {KeyEsc});
    ASSERT_EQ(picked.shown.size(), 13u);
    EXPECT_EQ(picked.shown[0].substr(0, 15), Inside("ALPHA"));
    EXPECT_EQ(picked.shown[1].substr(0, 15), Inside("BRAVO"));
    EXPECT_EQ(picked.shown[2].substr(0, 15), Inside("CHARLIE"));
    EXPECT_EQ(picked.shown[3].substr(0, 15), Inside(""));
    EXPECT_EQ(PictureText(ScreenAtKey(0), 4, 9, 4), "ECHO");
}

struct ChoiceCase {
    const char* name;
    std::initializer_list<KeyCode> keys;
    const char* echoName;
};

TEST(PickArea, PutsTheChosenNameIntoTheEchoName)
{
    const ChoiceCase cases[] = {
        {"Enter on the first row", {KeyEnter}, "ALPHA"},
        {"Enter on the second row", {KeyDown, KeyEnter}, "BRAVO"},
        {"Esc empties the typed name", {KeyDown, KeyEsc}, ""},
    };
    for (const ChoiceCase& c : cases) {
        const Picked picked = Pick(ThreeRecords, c.keys);
        EXPECT_EQ(picked.echoName, c.echoName) << c.name;
        EXPECT_EQ(picked.outcome.status, TableStatus::Read) << c.name;
        EXPECT_EQ(picked.output, "") << c.name;
    }
}

struct NameCase {
    const char* name;
    const char* table;
    const char* listed;   // the first row's name
};

const NameCase NameCases[] = {
    {"blanks after the word", "PATH P\r\nArea   files.new\r\n", "FILES.NEW"},
    {"longer word that begins with AREA", "PATH P\r\nAREAS X\r\n", "S X"},
    {"longer word that begins with PATH", "PATHS P\r\nAREA A\r\n", "A"},
    {"blanks before the word", "   path P\r\n   area  lower\r\n", "LOWER"},
    {"commented PATH starts no record", "PATH P\r\nAREA FIRST\r\n;PATH D:\\OLD\r\nCOMMENT x\r\n", "FIRST"},
};

TEST(PickArea, RecognisesLinesByTheirFirstFourCharacters)
{
    for (const NameCase& c : NameCases) {
        const Picked picked = Pick(c.table, {KeyEnter});
        EXPECT_EQ(picked.echoName, c.listed) << c.name;
        ASSERT_EQ(picked.shown.size(), 13u) << c.name;
        // the page past the name was blank, so the 21st cell shows where the name ends
        EXPECT_EQ(picked.shown[0].substr(0, std::string(c.listed).size() + 1), std::string(c.listed) + " ")
            << c.name;
        EXPECT_EQ(picked.shown[1].substr(0, 15), Inside("")) << c.name << ": one record only";
    }
}

// Names longer than the 15 cells of the window and the 20 of a slot: the row
// shows the first 15 inside the window, and the chosen name comes whole.
TEST(PickArea, ChosenNameIsTakenWholeThoughItsRowIsCut)
{
    const std::string longest(240, 'L');
    const std::string table = "PATH A\r\nAREA SHORT\r\nPATH B\r\narea bbs.doors.very.long.names\r\n"
                              "PATH C\r\nAREA EXACTLY.TWENTY.CHARS\r\nPATH D\r\nAREA " + longest + "\r\n";
    const ChoiceCase cases[] = {
        {"a short name", {KeyEnter}, "SHORT"},
        {"25 characters", {KeyDown, KeyEnter}, "BBS.DOORS.VERY.LONG.NAMES"},
        {"exactly 20", {KeyDown, KeyDown, KeyEnter}, "EXACTLY.TWENTY.CHARS"},
        {"240 characters", {KeyEnd, KeyEnter}, longest.c_str()},
        {"Esc", {KeyDown, KeyEsc}, ""},
    };
    const std::string longRow = longest.substr(0, 15) + " \xDB    ";
    for (const ChoiceCase& c : cases) {
        const int files = OpenDescriptors();
        const Picked picked = Pick(table.c_str(), c.keys);
        EXPECT_EQ(picked.echoName, c.echoName) << c.name;
        EXPECT_EQ(picked.outcome.status, TableStatus::Read) << c.name;
        EXPECT_EQ(OpenDescriptors(), files) << c.name;
        // the 15 cells of the row, the body's margin, the shadow, the page past it
        EXPECT_EQ(picked.shown[1], "BBS.DOORS.VERY. \xDB    ") << c.name;
        EXPECT_EQ(picked.shown[3], longRow) << c.name;
    }
}

TEST(PickArea, TableWithoutRecordsListsNothing)
{
    for (KeyCode key : {KeyEnter, KeyEsc}) {
        const Picked picked = Pick("; nothing here\r\nAREA X\r\n", {KeyDown, key});
        EXPECT_EQ(picked.echoName, "");
        EXPECT_EQ(picked.outcome.status, TableStatus::Read);
        for (const std::string& row : picked.shown)
            EXPECT_EQ(row.substr(0, 15), Inside(""));
    }
}

TEST(PickArea, PutsTheFormBackAndShowsTheCursor)
{
    AreaTableDrive drive(ThreeRecords);
    ClearPage(0x80);
    PutChar(5, 5, 'F', 0x80);
    const Snapshot form = TakeSnapshot();
    ScriptKeys({KeyDown, KeyEnter});
    PickArea(PickedName, TablePath);
    EXPECT_TRUE(TakeSnapshot() == form);
    EXPECT_FALSE(Trace().cursorHidden);
    EXPECT_TRUE(ScreenAtKey(0) != form) << "the list box stood over the form";
}

struct MissingAreaCase {
    const char* name;
    const char* table;
    std::int64_t lineNumber;
};

const MissingAreaCase MissingAreaCases[] = {
    {"PATH lines on lines 3 and 5", "; table\r\n\r\nPATH C:\\A\r\nCOMMENT no area\r\nPATH C:\\B\r\nAREA B\r\n", 5},
    {"last record without AREA", "PATH C:\\A\r\nAREA A\r\nPATH C:\\B\r\nCOMMENT b\r\n\r\n", 5},
    {"table ends on its PATH line", "PATH C:\\A\r\nAREA A\r\nPATH C:\\B", 3},
};

// The run ends on such a table; the picker says so with the line at which
// the record ended, before any list is shown, and leaves no file open.
TEST(PickArea, RecordWithoutAreaIsToldWithItsLine)
{
    for (const MissingAreaCase& c : MissingAreaCases) {
        AreaTableDrive drive(c.table);
        ClearPage(0x80);
        PutChar(0, 0, 'F', 0x80);
        const Snapshot form = TakeSnapshot();
        const int files = OpenDescriptors();

        const TableOutcome outcome = PickArea(PickedName, TablePath);
        EXPECT_EQ(outcome.status, TableStatus::AreaMissing) << c.name;
        EXPECT_EQ(outcome.lineNumber, c.lineNumber) << c.name;
        EXPECT_EQ(TakeStandardOutput(), "") << c.name;
        EXPECT_TRUE(TakeSnapshot() == form) << c.name << ": the form stays as it was";
        EXPECT_EQ(Trace().keysRead, 0) << c.name;
        EXPECT_EQ(OpenDescriptors(), files) << c.name;
    }
}

TEST(PickArea, SaysWhenTheTableCannotBeOpened)
{
    AreaTableDrive drive(ThreeRecords);
    ClearPage(0x80);
    const Snapshot form = TakeSnapshot();
    PickedName = "TYPED";
    EXPECT_EQ(PickArea(PickedName, "C:\\NOWHERE.TBL").status, TableStatus::NotOpened);
    EXPECT_EQ(TakeStandardOutput(), "");
    EXPECT_TRUE(TakeSnapshot() == form);
    EXPECT_EQ(PickedName, ShortText("TYPED"));
}

// More records than 16 bits can count: every name is listed.
TEST(PickArea, ListsMoreNamesThanSixteenBitsCount)
{
    std::string table;
    for (int i = 1; i <= 32770; ++i)
        table += "PATH P\r\nAREA E" + std::to_string(i) + "\r\n";
    const Picked picked = Pick(table.c_str(), {KeyEnd, KeyEnter});
    EXPECT_EQ(picked.echoName, "E32770");
    EXPECT_EQ(picked.shown.at(0).substr(0, 3), "E1 ");
}

// Lines beyond 65,535 are numbered as they stand in the file.
TEST(PickArea, LineNumbersBeyondSixteenBits)
{
    std::string table = "PATH P\r\nAREA A\r\n";
    for (int line = 3; line <= 65536; ++line)
        table += "COMMENT c\r\n";
    table += "PATH Q\r\nPATH R\r\n";   // lines 65,537 and 65,538
    const Picked picked = Pick(table.c_str(), {});
    EXPECT_EQ(picked.outcome.status, TableStatus::AreaMissing);
    EXPECT_EQ(picked.outcome.lineNumber, 65538);
}

// Each call allocates its names and its saved region afresh and gives both
// back, and closes the table after each pass.
TEST(PickArea, ManyOpeningsCostNoMoreThanOne)
{
    AreaTableDrive drive(ThreeRecords);
    const auto pick = [] {
        ResetScriptedConsole();
        ScriptKeys({KeyDown, KeyEnter});
        PickArea(PickedName, TablePath);
    };
    pick();   // the first openings settle the platform's own bookkeeping
    pick();
    const int files = OpenDescriptors();
    const std::size_t heap = mallinfo2().uordblks;
    for (int i = 0; i < 50; ++i)
        pick();
    EXPECT_EQ(OpenDescriptors(), files);
    EXPECT_EQ(mallinfo2().uordblks, heap);
    EXPECT_EQ(PickedName.Str(), "BRAVO");
}

} // namespace
