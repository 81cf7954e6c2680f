// Every exit of the run, walked through the whole run with scripted keys:
// what it prints, the status it ends with, the order in which it puts the
// console back, and that it ends in the start directory.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/form_state.h"
#include "app/run.h"
#include "config/shell_config.h"
#include "platform/console/screen_memory.h"
#include "platform/console/scripted_console.h"
#include "platform/dos/directories.h"
#include "support/temp_drive.h"

namespace {

// A case's own lines are added behind this text and win over it: a bare FIX at the end leaves the
// Fix command unassigned although a template stands here.
constexpr const char* Control =
    "KELMO_DIR C:\\KELMO\r\nBAT_FILE HATCH.BAT\r\nCOPY copy @fullpath@filename @echopath\r\n"
    "PUT put @echopath\\@filename @fileecho @description\r\nFIX fix @fileecho\r\n";
constexpr const char* Table = "PATH C:\\PUB\\MYFILES\r\nAREA MY.FILES\r\nDOWNLINKS 2:5020/1\r\n";

const std::string Start = "\n(*) Starting Kelmo Shell v3.0beta 12.11.96\n(*) Reading KELMOPAD.CTL.\n";
// What a run has printed by the time the form takes keys; cases that end earlier build on Start
// alone.
const std::string FormUp = Start + "(*) Analising memory resources.\n(*) Setting Graph Interface.\n\n";
const std::string Refused = "(@) Terminated by user. Exit with errorlevel 1.\n(@) Thanks for use Kelmo Shell v3.0beta !\n";

// An echo whose name, picked whole, leaves the Put line no room.
const std::string LongEchoTable =
    "PATH C:\\PUB\\MYFILES\r\nAREA MY.FILES." + std::string(226, '7') + "\r\nDOWNLINKS 1\r\n";

// The order in which the ROM font and the cursor come back at an exit. None is for runs that end
// before the shell has changed the console, FontOnly for those that show no cursor step after the
// last key.
enum class Restore { None, FontFirst, FontLast, FontOnly };

struct ExitCase {
    const char* name;
    // An empty string is not the same as nullptr: the control file is then written with the common
    // lines alone.
    const char* control;   // nullptr: no control file
    const char* table;
    // A hex escape takes in any hex digits that follow it, so "\x01C" would be one other
    // character. Split the literal before such a letter.
    const char* keys;      // typed as they stand; "\r" Enter, "\x1b" Esc, "\x01" Down, "\x02" Left, "\x03" Right
    std::string output;
    int status;
    Restore restore;
};

// The strings used in these rows are built at run time in the order they stand, so they must stay
// above the table. In the last row the Put line is too long even without a description: 4 for the
// command, 24 for the path, a blank and 235 for the echo name make 264, over the limit of 255.
// That fault comes after YES, when the screen is already restored, hence the order of a confirmed
// run with status 1.
const ExitCase kExits[] = {
    {"no control file", nullptr, Table, "",
     Start + "(!) Not found KELMOPAD.CTL !\n(@) Program terminated with errorlevel 1.\n"
             "(@) Thanks for use Kelmo Shell v2.0beta 12.11.96 !\n",
     1, Restore::None},
    {"a template not assigned", "FIX\r\n", Table, "",
     Start + "(!) Error in KELMOPAD.CTL : Not assigned \"Fix\" command!\n", 1, Restore::None},
    {"table not opened at the lookup", "TBL_FILE NOWHERE.TBL\r\n", Table, "my.files\r",
     FormUp + "(!) Can`t open C:\\KELMO\\NOWHERE.TBL !\n", 1, Restore::FontLast},
    {"table not opened at the picker", "TBL_FILE NOWHERE.TBL\r\n", Table, "\x01",
     FormUp + "(!) Can`t openC:\\KELMO\\NOWHERE.TBL !\n", 1, Restore::FontLast},
    {"record without AREA at the picker", "", "PATH C:\\PUB\\MYFILES\r\nDOWNLINKS 1\r\n", "\x01",
     FormUp + "(!) Error in KELMO.TBL (2) : No [AREA] for [PATH]\n(@) Program terminated with errorlevel 1.\n"
              "(@) Thanks for use Kelmo Shell v3.0beta !\n",
     1, Restore::FontOnly},
    {"fidoconfig line that cannot be read, at the lookup", "TBL_FORMAT FIDOCONFIG\r\nTBL_FILE KELMO.TBL\r\n",
     "# areas\nFileArea MY.FILES\n", "my.files\r",
     FormUp + "(!) Error in C:\\KELMO\\KELMO.TBL (2) : A pathname is missing\n"
              "(@) Program terminated with errorlevel 1.\n(@) Thanks for use Kelmo Shell v3.0beta !\n",
     1, Restore::FontOnly},
    {"fidoconfig not opened at the picker", "TBL_FORMAT FIDOCONFIG\r\nTBL_FILE /nonexistent/fido/config\r\n", Table,
     "\x01", FormUp + "(!) Can`t open/nonexistent/fido/config !\n", 1, Restore::FontLast},
    {"Esc in the echo field", "", Table, "\x1b", FormUp + Refused, 1, Restore::FontFirst},
    {"Esc in the file field", "", Table, "my.files\r\x1b", FormUp + Refused, 1, Restore::FontFirst},
    {"Esc in the description field", "", Table, "my.files\r\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\bC:\\UPLOAD\\TOOLS.ZIP\r\x1b",
     FormUp + Refused, 1, Restore::FontFirst},
    {"NO", "", Table, "my.files\r\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\bC:\\UPLOAD\\TOOLS.ZIP\rx\r\x03\r",
     FormUp + Refused, 1, Restore::FontLast},
    {"Esc in the confirmation", "", Table, "my.files\r\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\bC:\\UPLOAD\\TOOLS.ZIP\rx\r\x1b",
     FormUp + Refused, 1, Restore::FontLast},
    {"YES", "", Table, "my.files\r\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\bC:\\UPLOAD\\TOOLS.ZIP\rx\r\x03\x02\r",
     FormUp + "(*) Restoring screen settings.\n(*) Creating BAT-file.\n(@) Bat-file C:\\KELMO\\HATCH.BAT created.\n"
              "(@) Thanks for use Kelmo Shell v3.0beta\n(@) kelmopad, by the kelmopad developers.\n",
     0, Restore::FontFirst},
    {"YES with a line the cut would change", "", LongEchoTable.c_str(),
     "\x01\r\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b\bC:\\UPLOAD\\TOOLS.ZIP\rmany words here\r\r",
     FormUp + "(*) Restoring screen settings.\n(*) Creating BAT-file.\n"
              "(!) Put line longer than 255 characters, BAT-file not created !\n",
     1, Restore::FontFirst},
};

// Control characters stand for keys that have no character of their own, which lets a whole
// session be written as one string. Anything not listed is typed as it is.
void ScriptKeysOf(const char* keys)
{
    for (const char* c = keys; *c != '\0'; ++c) {
        switch (*c) {
        case '\r': ScriptKeys({KeyEnter}); break;
        case '\x1b': ScriptKeys({KeyEsc}); break;
        case '\b': ScriptKeys({KeyBackspace}); break;
        case '\x01': ScriptKeys({KeyDown}); break;
        case '\x02': ScriptKeys({KeyLeft}); break;
        case '\x03': ScriptKeys({KeyRight}); break;
        default: ScriptText(std::string(1, *c));
        }
    }
}

// The console steps that put the screen back, in their order: those after
// the form's last key, or after the shell font came when no key was read.
std::vector<std::string> RestoreSteps(const std::vector<std::string>& steps)
{
    std::vector<std::string> restore;
    for (const std::string& step : steps) {
        // Starting again at each key and at the shell font drops what the form did to the cursor
        // while it ran. So "shell font", "key", "rom font" and then a cursor step leave font,
        // cursor.
        if (step == "key" || step == "shell font")
            restore.clear();
        else if (step == "rom font")
            restore.push_back("font");
        else if (step.rfind("cursor", 0) == 0)
            restore.push_back("cursor");
    }
    return restore;
}

std::vector<std::string> Expected(Restore restore)
{
    switch (restore) {
    case Restore::None: return {};
    case Restore::FontFirst: return {"font", "cursor"};
    case Restore::FontLast: return {"cursor", "font"};
    case Restore::FontOnly: return {"font"};
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

TEST(RunExits, EveryExitPrintsItsLinesRestoresInItsOrderAndEndsInTheStartDirectory)
{
    for (const ExitCase& c : kExits) {
        // A new drive for each case, so a batch file written by one run is not there for the next.
        TempDrive drive;
        drive.MakeDir("PUB/MYFILES");
        drive.WriteFile("UPLOAD/TOOLS.ZIP", "tools");
        drive.WriteFile("KELMO/KELMO.TBL", c.table);
        if (c.control != nullptr)
            drive.WriteFile("KELMO/KELMOPAD.CTL", std::string(Control) + c.control);
        // Makes KELMO on drive C the directory the run starts in, the one the last check expects
        // to find again.
        drive.Start("C=" + drive.root.string(), "KELMO");
        RunState run;
        std::memset(ScreenBuffer, 0x11, sizeof ScreenBuffer);
        // Drops keys and console steps left by the case before; otherwise they would mix with this
        // one's.
        ResetScriptedConsole();
        ScriptKeysOf(c.keys);

        // No case expects -1, so a run that returns without throwing ProgramEnded fails the status
        // check.
        int status = -1;
        try {
            // An exit leaves the run as an exception that carries the status, which is how the
            // loop can go on to the next case.
            RunKelmopad({}, run);
        } catch (const ProgramEnded& ended) {
            status = ended.status;
        } catch (const ScriptRanOut&) {
            // The script was too short for the path the run took. Catching this here reports it
            // under the case's name and lets the remaining cases run.
            ADD_FAILURE() << c.name << ": the run asked for more keys";
        }
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(TakeStandardOutput(), c.output) << c.name;
        // Compares order as well as presence: the same two steps the other way round fail.
        EXPECT_EQ(RestoreSteps(ConsoleSteps()), Expected(c.restore)) << c.name;
        EXPECT_EQ(GetCurrentDir().Str(), "C:\\KELMO") << c.name;
    }
}

} // namespace
