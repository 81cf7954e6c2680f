/*
 * Runs the hatch form on keys queued beforehand, then checks its outcome, the values left in
 * run.form and the screen as it stood when a given key was read. A full script is the echo name,
 * the file path and the description, each ended by Enter, then the keys for the confirmation.
 * Screen pictures are found by key index, counted from 0, so an added or dropped key shifts the
 * indexes after it. The scripted console keeps its state between runs, which is why tests that run
 * the form more than once reset it and clear run.form first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/area_usable.h"
#include "app/batch_writer.h"
#include "app/form_panels.h"
#include "app/hatch_form.h"
#include "config/shell_config.h"
#include "platform/console/screen_memory.h"
#include "platform/console/scripted_console.h"
#include "platform/dos/directories.h"
#include "support/archive_writer.h"
#include "support/temp_drive.h"

namespace {

// The records differ where the tests need it: OLD.STUFF has no downlinks, STAR ends in a wildcard,
// PARENT ends in "..", and the last two have names that begin like switches. MY.FILES is the plain
// one that gets accepted.
constexpr const char* Table =
    "PATH C:\\PUB\\MYFILES\\\r\nAREA MY.FILES\r\nDOWNLINKS 2:5020/1\r\nCOMMENT New files\r\n"
    "PATH C:\\PUB\\OLD\r\nAREA OLD.STUFF\r\n"
    "PATH C:\\PUB\\STAR\\*.*\r\nAREA STAR\r\nDOWNLINKS 2:5020/2\r\n"
    "PATH C:\\PUB\\STAR\\..\\MYFILES\\..\r\nAREA PARENT\r\nDOWNLINKS 2:5020/3\r\n"
    "PATH C:\\PUB\\OLD\r\nAREA -RF\r\nDOWNLINKS 2:5020/4\r\n"
    "PATH C:\\PUB\\OLD\r\nAREA /Y\r\nDOWNLINKS 2:5020/4\r\n";

// A drive with the area table, the echo directories and one upload.
struct FormFixture : ::testing::Test {
    TempDrive drive;
    RunState run;

    void SetUp() override
    {
        drive.WriteFile("KELMO/KELMO.TBL", Table);
        drive.MakeDir("PUB/MYFILES");
        drive.MakeDir("PUB/OLD");
        drive.MakeDir("PUB/STAR");
        // The size, 1234, is checked both as a number and as "1,234" on the information panel.
        drive.WriteFile("UPLOAD/TOOLS.ZIP", std::string(1234, 'z'));
        run.config.TableFile = "C:\\KELMO\\KELMO.TBL";
        run.restore.StartDir = GetCurrentDir();
        // Zeroed cells keep text left on the screen by an earlier test from satisfying a check in
        // this one.
        std::memset(ScreenBuffer, 0, sizeof ScreenBuffer);
    }
};

// The text of cells (col .. col + length - 1, row) as the user saw them when key n was read.
std::string SeenText(int n, int col, int row, int length)
{
    const ScreenPicture& picture = ScreenAtKey(n);
    std::string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char>(picture[CellOffset(col + i, row)]);
    return text;
}

std::uint8_t SeenAttr(int n, int col, int row)
{
    // A cell is two bytes, the character and then its attribute, hence the + 1.
    return ScreenAtKey(n)[CellOffset(col, row) + 1];
}

// Ends the text with Enter, so an empty string queues Enter alone and accepts the field as it
// stands.
void ScriptLine(const char* text)
{
    ScriptText(text);
    ScriptKeys({KeyEnter});
}

// One Backspace goes out for each character to remove. The file field opens with C:\PUB\MYFILES\,
// 15 characters, so the usual call with 16 presses one Backspace more on an already empty field.
void ClearField(int length)
{
    for (int i = 0; i < length; ++i)
        ScriptKeys({KeyBackspace});
}

TEST_F(FormFixture, TypedHatchIsConfirmed)
{
    ScriptLine("my.files");
    ClearField(16);
    ScriptLine("C:\\UPLOAD\\TOOLS.ZIP");
    // Taken before the description is queued, the count of keys so far is the index of its first
    // key. The picture at that index shows the form with the echo and the file already accepted.
    const int descriptionKey = KeysScripted();
    ScriptLine("new tools");
    ScriptKeys({KeyEnter});

    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::Confirmed);
    // The name is kept as typed, although the panels show it in capitals once it is accepted; the
    // confirmation shows it as typed too.
    EXPECT_EQ(run.form.EchoName, ShortText("my.files"));
    // The table writes this path with a closing backslash, which EchoPath does not keep.
    EXPECT_EQ(run.form.EchoPath, ShortText("C:\\PUB\\MYFILES"));
    EXPECT_EQ(ShortText(run.form.FilePath), ShortText("C:\\UPLOAD\\TOOLS.ZIP"));
    EXPECT_EQ(run.form.FileInfo.Size, 1234);
    EXPECT_EQ(run.form.Description, ShortText("new tools"));
    EXPECT_EQ(KeysLeft(), 0);

    EXPECT_EQ(SeenText(descriptionKey, 2, 3, 8), "MY.FILES");
    EXPECT_EQ(SeenText(descriptionKey, 2, 13, 22), "ECHO NAME  -\x10 MY.FILES");
    EXPECT_EQ(SeenText(descriptionKey, 2, 14, 22), "DOWNLINKS  -\x10 2:5020/1");
    EXPECT_EQ(SeenText(descriptionKey, 2, 15, 28), "ECHO PATH  -\x10 C:\\PUB\\MYFILES");
    EXPECT_EQ(SeenText(descriptionKey, 2, 16, 23), "COMMENT    -\x10 NEW FILES");
    EXPECT_EQ(SeenText(descriptionKey, 2, 18, 33), "FILE       -\x10 C:\\UPLOAD\\TOOLS.ZIP");
    EXPECT_EQ(SeenText(descriptionKey, 2, 19, 20), "FILE SIZE  -\x10 1,234 ");
    EXPECT_EQ(SeenText(descriptionKey, 27, 3, 20), "C:\\UPLOAD\\TOOLS.ZIP ");
    EXPECT_EQ(SeenAttr(descriptionKey, 27, 3), 0x70);
    EXPECT_EQ(SeenText(descriptionKey, 32, 6, 16), "FILE DESCRIPTION");

    // The last key read is the Enter that answers the confirmation, so its picture still has the
    // question on the screen.
    const int confirmKey = Trace().keysRead - 1;
    EXPECT_EQ(SeenText(confirmKey, 26, 9, 26), "DO YOU REALLY WANT TO SEND");
    EXPECT_EQ(SeenText(confirmKey, 30, 10, 19), "C:\\UPLOAD\\TOOLS.ZIP");
    EXPECT_EQ(SeenText(confirmKey, 34, 12, 10), "[my.files]");
    EXPECT_EQ(SeenText(confirmKey, 25, 14, 3), "YES");
    // YES is the choice on opening: its attribute differs from that of the other button at column
    // 52.
    EXPECT_EQ(SeenAttr(confirmKey, 25, 14), 0xB0);
    EXPECT_EQ(SeenAttr(confirmKey, 52, 14), 0x30);
}

TEST_F(FormFixture, PanelsShowProgress)
{
    ScriptLine("my.files");
    ScriptKeys({KeyEsc});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped);

    // Picture 0 is the form before it has taken any key. The active panel has the arrow mark in
    // its title and the attribute 0x4E, the waiting one a bare title in 0x1E.
    EXPECT_EQ(SeenText(0, 1, 1, 23), "   FILEECHO NAME [\x1f]   ");
    EXPECT_EQ(SeenAttr(0, 1, 1), 0x4E);
    EXPECT_EQ(SeenAttr(0, 1, 2), 0xF8);
    EXPECT_EQ(SeenText(0, 48, 1, 9), "FILE PATH");
    EXPECT_EQ(SeenAttr(0, 48, 1), 0x1E);
    EXPECT_EQ(SeenAttr(0, 2, 3), 0xA0);
    EXPECT_EQ(SeenText(0, 33, 11, 13), "FILEECHO INFO");
    EXPECT_EQ(SeenAttr(0, 33, 11), 0xE9);

    // Eight letters and Enter are keys 0 to 8, so the Esc read in the file field is key 9.
    const int fileKey = Trace().keysRead - 1;
    EXPECT_EQ(SeenAttr(fileKey, 1, 1), 0x1E);
    // The arrow mark makes the title four characters longer, 13 instead of 9, so the centred text
    // starts two columns further left, at 46 instead of 48.
    EXPECT_EQ(SeenText(fileKey, 46, 1, 13), "FILE PATH [\x1f]");
    EXPECT_EQ(SeenAttr(fileKey, 46, 1), 0x4E);
    EXPECT_EQ(SeenText(fileKey, 27, 3, 16), "C:\\PUB\\MYFILES\\ ");
    // The cursor waits behind the directory offered: column 27 plus 15 characters is 42.
    EXPECT_EQ(Trace().cursorCol, 42);
}

struct EscCase {
    const char* name;
    // With 2 the echo and the file are filled in, and Esc meets the description field.
    int typedFields;   // fields filled before Esc
};

TEST_F(FormFixture, EscInEachFieldEscapes)
{
    for (const EscCase& c : {EscCase{"echo", 0}, EscCase{"file", 1}, EscCase{"description", 2}}) {
        run.form = {};
        ResetScriptedConsole();
        if (c.typedFields >= 1)
            ScriptLine("my.files");
        // Nothing is cleared here, so the text is added to the directory offered:
        // C:\PUB\MYFILES\..\..\UPLOAD\TOOLS.ZIP, which leads to C:\UPLOAD\TOOLS.ZIP.
        if (c.typedFields >= 2)
            ScriptLine("..\\..\\UPLOAD\\TOOLS.ZIP");
        ScriptKeys({KeyEsc});
        EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped) << c.name;
        // No key left over shows that the form really read Esc and did not end before it.
        EXPECT_EQ(KeysLeft(), 0) << c.name;
    }
}

struct ConfirmCase {
    // An initializer_list only refers to its keys. They live as long as the table in the test, so
    // a row copied out of it must not outlast that table.
    std::initializer_list<KeyCode> keys;
    FormOutcome outcome;
};

TEST_F(FormFixture, ConfirmationKeys)
{
    // Enter takes the marked button, YES at first, and Esc declines whichever is marked. Right and
    // Left move the mark; the row with Down, Up and another key expects those to leave it where it
    // was.
    const ConfirmCase cases[] = {
        {{KeyEnter}, FormOutcome::Confirmed},
        {{KeyEsc}, FormOutcome::Declined},
        {{KeyRight, KeyEnter}, FormOutcome::Declined},
        {{KeyRight, KeyEsc}, FormOutcome::Declined},
        {{KeyRight, KeyLeft, KeyEnter}, FormOutcome::Confirmed},
        {{KeyDown, KeyUp, 0x1E61, KeyEnter}, FormOutcome::Confirmed},
    };
    for (const ConfirmCase& c : cases) {
        run.form = {};
        ResetScriptedConsole();
        ScriptLine("my.files");
        ClearField(16);
        ScriptLine("C:\\UPLOAD\\TOOLS.ZIP");
        ScriptLine("");
        ScriptKeys(c.keys);
        // The message gives just the number of keys, so rows with equally many keys look alike
        // when one fails.
        EXPECT_EQ(RunHatchForm(run).outcome, c.outcome) << c.keys.size();
    }
}

TEST_F(FormFixture, RefusedAreasShowNotices)
{
    ScriptLine("nope");
    // Esc closes only the notice here. The form goes on, with the cursor in the echo field and the
    // refused name still there to be cleared.
    ScriptKeys({KeyEsc});   // closes the notice
    ClearField(4);
    ScriptLine("old.stuff");
    ScriptKeys({0x1E61});   // closes the notice
    ScriptKeys({KeyEsc});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped);

    // "nope" and Enter are keys 0 to 4, so key 5, which closes the notice, sees it open and key 6
    // sees it gone.
    EXPECT_EQ(SeenText(5, 34, 10, 11), "AREA [NOPE]");
    EXPECT_EQ(SeenText(5, 26, 11, 26), "NOT ASSIGNED IN KELMO.TBL!");
    EXPECT_EQ(SeenText(5, 39, 13, 2), "OK");
    EXPECT_EQ(SeenAttr(5, 39, 13), 0xB0);
    EXPECT_TRUE(Trace().cursorHidden == false);
    EXPECT_EQ(SeenText(6, 2, 3, 4), "nope");   // the notice is gone, the name kept

    // Keys 0 to 5 end with the first notice closed, 6 to 9 are the four Backspaces, and 10 to 19
    // are "old.stuff" with Enter. Key 20 therefore closes the second notice.
    const int second = 6 + 4 + 10;
    EXPECT_EQ(SeenText(second, 25, 10, 29), "DOWNLINK FOR AREA [OLD.STUFF]");
    // Key 19 was read before the notice opened and key 21 after it closed. 4000 bytes are the
    // whole page, 80 by 25 cells of two bytes, so a changed attribute fails as well as a changed
    // character.
    EXPECT_EQ(std::memcmp(ScreenAtKey(second + 1).data(), ScreenAtKey(second - 1).data(), 4000), 0)
        << "the notice region comes back cell for cell";
}

// The echoes of a fidoconfig file: a directory given by its host path is
// shown and used by its DOS path; a passthrough echo without the file's
// PassFileAreaDir has no directory to copy into.
TEST_F(FormFixture, FidoconfigEchoes)
{
    // The slash after the host path is extra and must not show up in EchoPath.
    drive.WriteFile("KELMO/config", "FileArea my.files " + drive.Host("PUB/MYFILES") + "/ 2:5020/1 -d \"New files\"\n"
                                    "FileArea PT passthrough 2:5020/1\n");
    run.config.TableFile = ShortText(drive.Host("KELMO/config"));
    run.config.TblFormat = TableFormat::Fidoconfig;
    ScriptLine("pt");
    ScriptKeys({KeyEsc});   // closes the notice
    ClearField(2);
    ScriptLine("my.files");
    ScriptKeys({KeyEsc});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped);
    // "pt" and Enter are keys 0 to 2, so the notice is seen at key 3.
    EXPECT_EQ(SeenText(3, 35, 10, 9), "AREA [PT]");
    EXPECT_EQ(SeenText(3, 24, 11, 30), "HAS NO DIRECTORY TO COPY INTO!");
    EXPECT_EQ(run.form.EchoPath, "C:\\PUB\\MYFILES");
    EXPECT_EQ(run.form.CurrentArea.Comment, "NEW FILES");
}

TEST_F(FormFixture, MissingFileNotice)
{
    ScriptLine("my.files");
    // The name lands behind the directory offered in the field, so the file looked for is
    // C:\PUB\MYFILES\nope.zip.
    ScriptLine("nope.zip");
    const int noticeKey = KeysScripted();
    ScriptKeys({KeyEnter});   // closes the notice
    ScriptKeys({KeyEsc});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped);
    EXPECT_EQ(SeenText(noticeKey, 24, 10, 30), "FILE \"C:\\PUB\\MYFILES\\NOPE.ZIP\"");
    EXPECT_EQ(SeenText(noticeKey, 35, 11, 10), "NOT FOUND!");
    // The next key, Esc, sees the field again with the name in the case it was typed, while the
    // notice showed it in capitals.
    EXPECT_EQ(SeenText(noticeKey + 1, 27, 3, 23), "C:\\PUB\\MYFILES\\nope.zip");
}

TEST_F(FormFixture, AreaPathsAreCleaned)
{
    // A last "." or ".." is a directory, resolved where the path is walked.
    const char* const cases[][2] = {
        {"C:\\FIDO\\FILES\\*.*", "C:\\FIDO\\FILES"},
        {"C:\\FIDO\\FILES\\", "C:\\FIDO\\FILES"},
        {"*.\\", ""},
        {"C:\\A.B", "C:\\A.B"},
        {"C:\\FIDO\\FILES.", "C:\\FIDO\\FILES"},
        {"C:\\FIDO\\FILES\\..", "C:\\FIDO\\FILES\\.."},
        {"C:\\FIDO\\FILES\\..\\", "C:\\FIDO\\FILES\\.."},
        {"C:\\FIDO\\FILES\\.\\*.*", "C:\\FIDO\\FILES\\."},
        {"C:\\FIDO\\FILES\\...", "C:\\FIDO\\FILES"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanedAreaPath(c[0]), ShortText(c[1])) << c[0];

    // The same rule seen through the form: the record's \*.* is gone from EchoPath, and the file
    // field offers that directory with one backslash added.
    ScriptLine("star");
    ScriptKeys({KeyEsc});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped);
    EXPECT_EQ(run.form.EchoPath, ShortText("C:\\PUB\\STAR"));
    EXPECT_EQ(ShortText(run.form.FilePath), ShortText("C:\\PUB\\STAR\\"));
}

TEST_F(FormFixture, AnAreaPathOfDotDotNamesTheDirectoryItResolvesTo)
{
    // The record's path C:\PUB\STAR\..\MYFILES\.. is walked step by step: up from STAR to C:\PUB,
    // down into MYFILES, and up to C:\PUB again.
    ScriptLine("parent");
    ScriptKeys({KeyEsc});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped);
    EXPECT_EQ(run.form.EchoPath, ShortText("C:\\PUB"));
    EXPECT_EQ(run.form.FilePath, "C:\\PUB\\");
}

// A name that begins as a switch reaches the echo processor as one.
TEST_F(FormFixture, EchoNamesThatReadAsSwitchesAreRefused)
{
    // Both names stand in the table with downlinks, so the refusal can only come from the way they
    // begin.
    for (const char* name : {"-rf", "/y"}) {
        ResetScriptedConsole();
        run.form = {};
        ScriptLine(name);
        const int noticeKey = KeysScripted();
        ScriptKeys({KeyEnter});   // closes the notice
        ScriptKeys({KeyEsc});
        EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped) << name;
        EXPECT_EQ(SeenText(noticeKey, 28, 11, 23), "HAS NO VALID ECHO NAME!") << name;
    }
}

// A line longer than the notice's box keeps its start and its end.
TEST_F(FormFixture, LongNoticeLinesAreCutInsideTheBox)
{
    // The full line would have 56 characters: 6 up to the quote, 15 of directory, 34 of name and
    // extension, and the closing quote. Cut, it has 17 + 3 + 17 = 37, with a blank on each side in
    // the box.
    const std::string name(30, 'n');
    ScriptLine("my.files");
    ScriptLine((name + ".zip").c_str());
    const int noticeKey = KeysScripted();
    ScriptKeys({KeyEnter});   // closes the notice
    ScriptKeys({KeyEsc});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped);
    // FILE "C:\PUB\MYFILES\NNN...NNN.ZIP": 17 characters, the mark, the last 17.
    EXPECT_EQ(SeenText(noticeKey, 20, 10, 39), " FILE \"C:\\PUB\\MYFI..." + std::string(12, 'N') + ".ZIP\" ");
    EXPECT_EQ(SeenText(noticeKey, 35, 11, 10), "NOT FOUND!");
}

TEST_F(FormFixture, SoundCuesInOrder)
{
    run.config.Sound = true;
    ScriptLine("nope");
    // This Enter closes the notice and must give the closing cue, not the one for an accepted
    // field.
    ScriptKeys({KeyEnter});
    ClearField(4);
    ScriptLine("my.files");
    ClearField(16);
    ScriptLine("C:\\UPLOAD\\TOOLS.ZIP");
    ScriptLine("d");
    ScriptKeys({KeyEnter});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::Confirmed);

    using S = SoundStep;
    const auto T = SoundKind::Tone;
    const auto W = SoundKind::Wait;
    // Each cue ends with this step, so a speaker left on would break the comparison.
    const S off{SoundKind::Silence, 0};
    const std::vector<SoundStep> expected = {
        S{T, 5}, S{W, 2}, S{T, 3}, S{W, 1}, off,                   // notice opens
        S{T, 1}, S{W, 1}, off,                                     // notice closes
        S{T, 8}, S{W, 1}, off,                                     // echo accepted
        S{T, 8}, S{W, 1}, off,                                     // file accepted
        S{T, 7}, S{W, 1}, S{T, 5}, S{W, 1}, S{T, 3}, S{W, 1}, off, // description done
        S{T, 1}, S{W, 1}, off,                                     // confirmation ends
    };
    // The whole sequence is compared, so a cue too many fails just as a missing one does.
    EXPECT_EQ(TakeSounds(), expected);
}

TEST_F(FormFixture, SilentWithoutSound)
{
    ScriptLine("nope");
    // Enter closes the notice, Esc leaves the form. With the switch on, this notice would have
    // been heard opening and closing.
    ScriptKeys({KeyEnter, KeyEsc});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped);
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(FormFixture, WildcardMatchIsAccepted)
{
    ScriptLine("my.files");
    ClearField(16);
    ScriptLine("C:\\UPLOAD\\*.ZIP");
    ScriptKeys({KeyEsc});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped);
    // FileInfo holds the file the pattern matched, while FilePath keeps the pattern as typed.
    EXPECT_EQ(run.form.FileInfo.Name, ShortText("TOOLS.ZIP"));
    EXPECT_EQ(ShortText(run.form.FilePath), ShortText("C:\\UPLOAD\\*.ZIP"));
}

TEST_F(FormFixture, DirectoryIsNotAFile)
{
    ScriptLine("my.files");
    ClearField(16);
    // The directory does exist on the drive, so finding the name is not enough to have it
    // accepted.
    ScriptLine("C:\\UPLOAD");
    const int noticeKey = KeysScripted();
    ScriptKeys({KeyEnter, KeyEsc});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped);
    EXPECT_EQ(SeenText(noticeKey, 35, 11, 10), "NOT FOUND!");
}

// The cells from (col, row) on, in page order: a write that runs past
// column 79 goes on in the next row.
std::string SeenRun(int n, int col, int row, int length)
{
    const ScreenPicture& picture = ScreenAtKey(n);
    std::string text;
    // Steps through the page from the first cell's offset instead of asking CellOffset for each
    // column, which is what carries the run over the row's end.
    for (int i = 0; i < length; ++i)
        text += static_cast<char>(picture[CellOffset(col, row) + i * 2]);
    return text;
}

TEST_F(FormFixture, InformationLinesShowTheWholeValue)
{
    const std::string comment(247, 'c');
    drive.WriteFile("KELMO/KELMO.TBL", "PATH C:\\PUB\\MYFILES\r\nAREA MY.FILES\r\nDOWNLINKS 2:5020/1\r\n"
                                       "COMMENT " + comment + "\r\n");
    ScriptLine("my.files");
    ScriptKeys({KeyEsc});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped);
    const int fileKey = Trace().keysRead - 1;
    EXPECT_EQ(SeenText(fileKey, 2, 16, 14), "COMMENT    -\x10 ");
    // The value fills 64 cells of row 16, rows 17 and 18 whole, and 23 cells of row 19. The cell
    // after it must be blank, which shows that the text stops there.
    EXPECT_EQ(SeenRun(fileKey, 16, 16, 248), std::string(247, 'C') + " ");
}

// Tab and Ctrl+A go into the field as the line editor takes them, but a
// name holding one is not found, even where the table holds it so.
TEST_F(FormFixture, EchoNameWithControlCharactersIsNotFound)
{
    drive.WriteFile("KELMO/KELMO.TBL", "PATH C:\\PUB\\MYFILES\r\nAREA A\tB\r\nDOWNLINKS 2:5020/1\r\n"
                                       "PATH C:\\PUB\\OLD\r\nAREA C\x01\r\nDOWNLINKS 2:5020/1\r\n");
    ScriptText("a");
    ScriptKeys({0x0F09});   // Tab
    ScriptLine("b");
    ScriptKeys({KeyEnter});   // closes the notice
    // Tab counts as one character in the field, so three Backspaces clear the name.
    ClearField(3);
    ScriptText("c");
    ScriptKeys({0x1E01});   // Ctrl+A
    // The first Enter ends the name, the second closes its notice, and Esc leaves the form.
    ScriptKeys({KeyEnter, KeyEnter, KeyEsc});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped);
    EXPECT_EQ(SeenText(4, 34, 10, 10), "AREA [A\tB]");
    EXPECT_EQ(SeenText(4, 26, 11, 12), "NOT ASSIGNED");
    // After key 4, which closes the first notice, come three Backspaces, two characters and Enter,
    // keys 5 to 10. Key 11 closes the second notice.
    const int second = 4 + 1 + 3 + 2 + 1;
    EXPECT_EQ(SeenText(second, 35, 10, 9), "AREA [C\x01]");
    EXPECT_EQ(run.form.EchoName, ShortText("c\x01"));
}

// Even a pattern that would match such a name is not found.
TEST_F(FormFixture, FilePathWithControlCharactersIsNotFound)
{
    // With this file on the drive the pattern typed below would have a match, so the notice must
    // come from the Tab in the path.
    drive.WriteFile("UPLOAD/A\tB.ZIP", "z");
    ScriptLine("my.files");
    ClearField(16);
    ScriptText("C:\\UPLOAD\\A");
    ScriptKeys({0x0F09});   // Tab
    ScriptLine("*.ZIP");
    const int noticeKey = KeysScripted();
    ScriptKeys({KeyEnter, KeyEsc});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::FieldEscaped);
    EXPECT_EQ(SeenText(noticeKey, 35, 11, 10), "NOT FOUND!");
}

// Holds what the later steps treat differently: line ends with leading blanks, a Tab, angle
// brackets, a percent sign and a closing bar.
constexpr const char* ToolsDiz = "NODE TOOLS 1.0\r\n  for DOS:\t<fast> 50%|\r\n";

// The description field as the user first saw it in a typed hatch of
// C:\UPLOAD\TOOLS.ZIP, and the description after Backspace, "!" and Enter.
struct DescriptionSeen {
    std::string field;
    ShortText description;
};

// The one Backspace tells the two starts apart: with text in the field it removes the last
// character before "!" is added, and in an empty field it has nothing to remove. The form is left
// filled in run.form for the caller.
DescriptionSeen HatchTools(RunState& run, bool diz)
{
    run.config.Diz = diz;
    run.form = {};
    ResetScriptedConsole();
    ScriptLine("my.files");
    ClearField(16);
    ScriptLine("C:\\UPLOAD\\TOOLS.ZIP");
    const int descriptionKey = KeysScripted();
    ScriptKeys({KeyBackspace});
    ScriptLine("!");
    ScriptKeys({KeyEnter});
    EXPECT_EQ(RunHatchForm(run).outcome, FormOutcome::Confirmed);
    return {SeenText(descriptionKey, 2, 8, 75), run.form.Description};
}

TEST_F(FormFixture, DizStartsTheDescriptionWithTheArchivesText)
{
    // Replaces the fixture's filler with a real archive under the same name.
    WriteArchive(drive.Host("UPLOAD/TOOLS.ZIP"), Zip, {{"FILE_ID.DIZ", ToolsDiz}});

    const DescriptionSeen on = HatchTools(run, true);
    // The line end and the two blanks after it have become one space, while the Tab stays a Tab.
    // The text takes 35 cells, and 40 blanks fill the field's 75.
    EXPECT_EQ(on.field, "NODE TOOLS 1.0 for DOS:\t<fast> 50%|" + std::string(40, ' '));
    EXPECT_EQ(on.description, ShortText("NODE TOOLS 1.0 for DOS:\t<fast> 50%!")) << "edited as typed text";

    const DescriptionSeen off = HatchTools(run, false);
    EXPECT_EQ(off.field, std::string(75, ' ')) << "the switch off gives the empty field";
    EXPECT_EQ(off.description, ShortText("!"));
}

TEST_F(FormFixture, DizTextGoesThroughTheBatchRules)
{
    WriteArchive(drive.Host("UPLOAD/TOOLS.ZIP"), Zip, {{"FILE_ID.DIZ", ToolsDiz}});
    // Called for the form it fills, not for its result: the batch file below is written from
    // run.form.
    HatchTools(run, true);
    run.config.BatchFile = "C:\\HATCH.BAT";
    run.config.CopyTemplate = "copy @fullpath@filename";
    run.config.PutTemplate = "put @filename @description";
    run.config.FixTemplate = "fix @description";
    run.config.FixFile = true;
    ResetScriptedConsole();
    WriteBatchFile(run.config, run.form, DosBatchForm(), {});
    // In the description, blanks, the Tab and the angle brackets become underscores, and the
    // percent sign is doubled because a batch file would take a single one as the start of a
    // variable. The template's own words come out in capitals, but the description keeps its case.
    // The IF line skips the Put and Fix lines when the copy is not in the echo directory.
    EXPECT_EQ(drive.ReadFile("HATCH.BAT"),
              "COPY C:\\HATCH.KPD\\1\\TOOLS.ZIP\r\n"
              "IF NOT EXIST C:\\PUB\\MYFILES\\TOOLS.ZIP GOTO KELMOEND\r\n"
              "PUT TOOLS.ZIP NODE_TOOLS_1.0_for_DOS:__fast__50%%!\r\n"
              "FIX NODE_TOOLS_1.0_for_DOS:__fast__50%%!\r\n"
              ":KELMOEND\r\n");
}

TEST(DateText, PlainNumbers)
{
    // 5 March 1996, 09:07:04: date (16 << 9 | 3 << 5 | 5), time (9 << 11 | 7 << 5 | 2).
    const std::uint32_t packed = (16u << 9 | 3u << 5 | 5u) << 16 | (9u << 11 | 7u << 5 | 2u);
    // The packed date counts years from 1980, so 16 gives 1996, and the time stores seconds
    // halved, so 2 gives 4. Numbers get no leading zeros.
    EXPECT_EQ(DateText(packed), ShortText("5-3-1996  9:7:4"));
}

} // namespace
