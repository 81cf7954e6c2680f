/*
 * Tests the batch file made from a configuration and a form. Four tests start from one worked
 * example, change some of its fields, run WriteBatchFile on a temporary drive and look at what
 * HATCH.BAT then holds; the last two call the macro functions directly, without a drive.
 * WriteBatchFile is expected to return an empty text when it has written the file, and the name of
 * the offending line when it has refused. The scripted console is reset before each write.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/batch_writer.h"
#include "app/run_state.h"
#include "config/shell_config.h"
#include "platform/console/scripted_console.h"
#include "support/temp_drive.h"

namespace {

// The worked example: my.files hatched from C:\UPLOAD into C:\FIDO\PUB\MYFILES.
void SetWorkedExample(RunState& run)
{
    // Both structs are emptied first, so nothing from earlier use survives; a test that wants
    // other values must set them after this call.
    run.config = {};
    run.config.BatchFile = "C:\\HATCH.BAT";
    run.config.CopyTemplate = "copy @fullpath@filename @echopath";
    run.config.PutTemplate = "put @echopath\\@filename @fileecho @description";
    run.config.FixTemplate = "fix @fileecho @description";
    run.config.FixFile = true;
    run.form = {};
    run.form.EchoName = "my.files";
    run.form.EchoPath = "C:\\FIDO\\PUB\\MYFILES";
    run.form.FilePath = "C:\\UPLOAD\\TOOLS.ZIP";
    run.form.Description = "new tools";
}

std::string WrittenBatch(const TempDrive& drive, const RunState& run)
{
    // Reset first, so that the output taken below comes from this write alone.
    ResetScriptedConsole();
    // EXPECT lets the function go on after a mismatch, so the file is still read and the caller's
    // comparison reports as well.
    EXPECT_EQ(WriteBatchFile(run.config, run.form, DosBatchForm(), {}), ShortText());
    EXPECT_EQ(TakeStandardOutput(), "(*) Creating BAT-file.\n");
    return drive.ReadFile("HATCH.BAT");
}

TEST(BatchWriter, WritesTheWorkedExample)
{
    TempDrive drive;
    RunState run;
        SetWorkedExample(run);
    EXPECT_EQ(WrittenBatch(drive, run),
              "COPY C:\\HATCH.KPD\\1\\TOOLS.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
              "IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP GOTO KELMOEND\r\n"
              "PUT C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP my.files new_tools\r\n"
              "FIX my.files new_tools\r\n"
              ":KELMOEND\r\n");
    EXPECT_EQ(run.form.Description, ShortText("new tools")) << "the form keeps the description as typed";
}

// The values laid over the worked example and the batch file expected from them. What is not named
// here, such as the templates and the echo path, stays as SetWorkedExample left it.
struct Case {
    const char* name;
    const char* filePath;
    const char* description;
    // When set, a file path whose directory is spelt exactly like the echo path loses the Copy
    // line along with its IF check and label.
    bool comparePath;
    bool fixFile;
    // Compared as a whole, so a missing line, an extra line or a different line end fails the
    // case.
    const char* batch;
};

// An empty description leaves nothing in the Put line, but the Fix line keeps @DESCRIPTION.
// ARC.TAR.GZ is cut to ARC.TAR, and a wildcard name gets neither IF check nor label. Blanks,
// redirection signs, quotes and control characters become one underscore apiece, so a>b <c turns
// into a_b__c, while the bytes 0xE0 and 0x8F stay. Percent signs are doubled because a batch file
// reads %% as one literal sign. A macro name inside a value is not expanded again.
const Case Cases[] = {
    {"empty description", "C:\\UPLOAD\\TOOLS.ZIP", "", false, true,
     "COPY C:\\HATCH.KPD\\1\\TOOLS.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
     "IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP GOTO KELMOEND\r\n"
     "PUT C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP my.files \r\n"
     "FIX my.files @DESCRIPTION\r\n"
     ":KELMOEND\r\n"},
    {"file in the echo with compare", "C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP", "x", true, true,
     "PUT C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP my.files x\r\n"
     "FIX my.files x\r\n"},
    {"file in the echo without compare", "C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP", "x", false, false,
     "COPY C:\\HATCH.KPD\\1\\TOOLS.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
     "IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP GOTO KELMOEND\r\n"
     "PUT C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP my.files x\r\n"
     ":KELMOEND\r\n"},
    {"compare is case-sensitive", "c:\\fido\\pub\\myfiles\\TOOLS.ZIP", "x", true, false,
     "COPY C:\\HATCH.KPD\\1\\TOOLS.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
     "IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP GOTO KELMOEND\r\n"
     "PUT C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP my.files x\r\n"
     ":KELMOEND\r\n"},
    {"blanks in a row", "C:\\UPLOAD\\TOOLS.ZIP", "a  b   c", false, false,
     "COPY C:\\HATCH.KPD\\1\\TOOLS.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
     "IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP GOTO KELMOEND\r\n"
     "PUT C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP my.files a__b___c\r\n"
     ":KELMOEND\r\n"},
    {"bare file name", "TOOLS.ZIP", "x", false, false,
     "COPY C:\\HATCH.KPD\\1\\TOOLS.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
     "IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP GOTO KELMOEND\r\n"
     "PUT C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP my.files x\r\n"
     ":KELMOEND\r\n"},
    {"two dots", "C:\\UP\\ARC.TAR.GZ", "x", false, false,
     "COPY C:\\HATCH.KPD\\1\\ARC.TAR C:\\FIDO\\PUB\\MYFILES\r\n"
     "IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\ARC.TAR GOTO KELMOEND\r\n"
     "PUT C:\\FIDO\\PUB\\MYFILES\\ARC.TAR my.files x\r\n"
     ":KELMOEND\r\n"},
    {"wildcard pattern", "C:\\UPLOAD\\*.ZIP", "x", false, false,
     "COPY C:\\HATCH.KPD\\1\\*.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
     "PUT C:\\FIDO\\PUB\\MYFILES\\*.ZIP my.files x\r\n"},
    {"redirections and quotes in the description", "C:\\UPLOAD\\TOOLS.ZIP", "a>b <c |d \"e\"", false, false,
     "COPY C:\\HATCH.KPD\\1\\TOOLS.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
     "IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP GOTO KELMOEND\r\n"
     "PUT C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP my.files a_b__c__d__e_\r\n"
     ":KELMOEND\r\n"},
    {"control characters in the description", "C:\\UPLOAD\\TOOLS.ZIP", "tab\there\x01\x1b\x7f\xE0\x8F", false, true,
     "COPY C:\\HATCH.KPD\\1\\TOOLS.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
     "IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP GOTO KELMOEND\r\n"
     "PUT C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP my.files tab_here___\xE0\x8F\r\n"
     "FIX my.files tab_here___\xE0\x8F\r\n"
     ":KELMOEND\r\n"},
    {"percent signs doubled", "C:\\UP\\100%.ZIP", "50% off", false, false,
     "COPY C:\\HATCH.KPD\\1\\100%%.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
     "IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\100%%.ZIP GOTO KELMOEND\r\n"
     "PUT C:\\FIDO\\PUB\\MYFILES\\100%%.ZIP my.files 50%%_off\r\n"
     ":KELMOEND\r\n"},
    {"a macro typed in a value stays text", "C:\\UPLOAD\\TOOLS.ZIP", "@DESCRIPTION@FILEECHO", false, true,
     "COPY C:\\HATCH.KPD\\1\\TOOLS.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
     "IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP GOTO KELMOEND\r\n"
     "PUT C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP my.files @DESCRIPTION@FILEECHO\r\n"
     "FIX my.files @DESCRIPTION@FILEECHO\r\n"
     ":KELMOEND\r\n"},
};

TEST(BatchWriter, LinesOfEachCase)
{
    for (const Case& c : Cases) {
        // A new drive for each case, so that no batch file of an earlier case can pass for this
        // one's.
        TempDrive drive;
        RunState run;
        // Must come before the assignments below, which it would otherwise undo.
        SetWorkedExample(run);
        run.form.FilePath = c.filePath;
        run.form.Description = c.description;
        run.config.ComparePath = c.comparePath;
        run.config.FixFile = c.fixFile;
        EXPECT_EQ(WrittenBatch(drive, run), c.batch) << c.name;
    }
}

// A copy onto itself empties the file: whenever the file's directory is the
// echo's own host directory, the Copy line is left out, COMPAREPATH or not.
TEST(BatchWriter, NeverACopyOntoItself)
{
    // Six ways to name one directory: as configured, in lower case, through a dot, through a
    // parent step, through a link and through a second drive letter. The table above expects a
    // Copy line for the lower-case path even with comparePath set; here, where the test creates
    // the directory, none may appear.
    const char* const sameDirectory[] = {"C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP", "c:\\fido\\pub\\myfiles\\TOOLS.ZIP",
                                         "C:\\FIDO\\PUB\\.\\MYFILES\\TOOLS.ZIP", "C:\\FIDO\\X\\..\\PUB\\MYFILES\\*.ZIP",
                                         "C:\\LINK\\TOOLS.ZIP", "E:\\TOOLS.ZIP"};
    for (const char* path : sameDirectory) {
        for (const bool comparePath : {false, true}) {
            TempDrive drive;
            drive.MakeDir("FIDO/PUB/MYFILES");
            // Made for the path that goes through X and back out of it.
            drive.MakeDir("FIDO/X");
            // A relative link target is resolved from the directory that holds the link, so this
            // one leads to the MYFILES directory made above.
            std::filesystem::create_symlink("FIDO/PUB/MYFILES", drive.Host("LINK"));
            // E stands for the echo's directory itself, so E:\TOOLS.ZIP lies in the echo although
            // the two paths have no directory name in common.
            drive.Start("C=" + drive.root.string() + ";E=" + drive.Host("FIDO/PUB/MYFILES"));
            RunState run;
        SetWorkedExample(run);
            run.form.FilePath = path;
            run.config.ComparePath = comparePath;
            run.config.FixFile = false;
            // A Copy line would stand before the Put line, so a file that begins with PUT has
            // none; an empty file fails too.
            EXPECT_EQ(WrittenBatch(drive, run).substr(0, 4), "PUT ") << path << (comparePath ? " with" : " without") << " COMPAREPATH";
        }
    }
}

// The cut at 255 characters may shorten the description at the line's end;
// a cut that would take anything else writes no batch file and names the line.
TEST(BatchWriter, ACutThatChangesACommandWritesNothing)
{
    struct CutCase {
        const char* name;
        std::string putTemplate;
        std::string fixTemplate;
        // The line that must be refused; empty when the batch file is to be written.
        const char* refused;
    };
    // The lengths are built around 255. 200 letters, a blank and 54 of the description's 74
    // characters fill a line, so whatever follows the description is lost. 240 letters and a blank
    // leave 14 characters for an echo path of 19. The last Fix line would need 4 + 74 + 1 + 180 =
    // 259, so the cut takes 4 characters of the echo name.
    const CutCase cases[] = {
        {"description at the end", std::string(200, 'p') + " @description", "fix", ""},
        {"echo name after the description", std::string(200, 'p') + " @description @fileecho", "fix", "Put"},
        {"template text after the description", std::string(200, 'p') + " @description x", "fix", "Put"},
        {"path cut", std::string(240, 'p') + " @echopath\\@filename", "fix", "Put"},
        {"echo name cut in the fix line", "put", "fix @description @fileecho", "Fix"},
    };
    for (const CutCase& c : cases) {
        TempDrive drive;
        // Known contents, so that a refused write can be seen to have left the file as it was.
        drive.WriteFile("HATCH.BAT", "old");
        RunState run;
        SetWorkedExample(run);
        run.form.Description = std::string(74, 'd').c_str();
        run.config.PutTemplate = c.putTemplate.c_str();
        run.config.FixTemplate = c.fixTemplate.c_str();
        run.form.EchoName = (std::string(180, 'e')).c_str();
        ResetScriptedConsole();
        EXPECT_EQ(WriteBatchFile(run.config, run.form, DosBatchForm(), {}), ShortText(c.refused)) << c.name;
        // In a written file the Put line must start right after the COPY and IF lines and end
        // after 54 letters d. If find misses it, npos differs from the expected position and the
        // check fails as well.
        if (*c.refused != '\0')
            EXPECT_EQ(drive.ReadFile("HATCH.BAT"), "old") << c.name;
        else
            EXPECT_EQ(drive.ReadFile("HATCH.BAT").find(std::string(200, 'P') + " " + std::string(54, 'd') + "\r\n"),
                      std::string("COPY C:\\HATCH.KPD\\1\\TOOLS.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
                                  "IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP GOTO KELMOEND\r\n").size()) << c.name;
    }
}

struct MacroCase {
    const char* name;
    const char* commandTemplate;
    // Decides which macros are taken: the Copy line leaves @description and @fileecho standing as
    // text, in upper case like the rest of the template.
    BatchLineKind line;
    const char* expanded;
};

// A macro needs no blank behind it: @filenames gives TOOLS.ZIP followed by the left-over S.
const MacroCase MacroCases[] = {
    {"copy line leaves description and echo", "c @description @fileecho", BatchLineKind::Copy, "C @DESCRIPTION @FILEECHO"},
    {"only the first occurrence", "@filename @FILENAME", BatchLineKind::Copy, "TOOLS.ZIP @FILENAME"},
    {"macro in any case", "@FiLeEcHo", BatchLineKind::Fix, "my.files"},
    {"full path keeps its backslash", "[@fullpath]", BatchLineKind::Copy, "[C:\\UPLOAD\\]"},
    {"letters after a macro stay text", "@filenames @echopathx", BatchLineKind::Put, "TOOLS.ZIPS C:\\FIDO\\PUB\\MYFILESX"},
};

TEST(BatchWriter, ExpandsMacros)
{
    const MacroValues values{"C:\\UPLOAD\\", "C:\\FIDO\\PUB\\MYFILES", "TOOLS.ZIP", "new_tools", "my.files"};
    for (const MacroCase& c : MacroCases)
        EXPECT_EQ(ExpandMacros(c.commandTemplate, values, c.line).text, c.expanded) << c.name;
}

// A macro's name is never found as the start of a longer one's: a shorter
// macro beside the table's is looked for where only it is spelt.
TEST(BatchWriter, AMacroIsNeverFoundInsideALongerName)
{
    const Macro file{"@FILE", &MacroValues::FileName, Takes::Always, Takes::Always, Takes::Always, LineSource::Value};
    // The first word and its blank take 3 characters, @filename 9 and the next blank 1, so the
    // separate @FILE stands at 13. The match at 3, inside @filename, must be passed over.
    EXPECT_EQ(FindMacro(StartBatchLine("cp @filename @FILE"), file), 13u);
    EXPECT_EQ(FindMacro(StartBatchLine("cp @filename"), file), std::string::npos);
}

} // namespace
