#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/control_file.h"
#include "platform/console/scripted_console.h"
#include "platform/dos/directories.h"
#include "support/temp_drive.h"
#include "support/test_data.h"

namespace {

constexpr const char* Templates = "FIX fix\r\nCOPY copy\r\nPUT put\r\n";
// Printed even when there is no control file, so ReadControl can require it in every run.
constexpr const char* ReadingLine = "(*) Reading KELMOPAD.CTL.\n";

struct Reading {
    ShellConfig config;
    ControlFileOutcome outcome;
    std::string output;   // the lines after "(*) Reading KELMOPAD.CTL."
};

// Runs the reader in C:\WORK of a fresh drive holding the given control file.
Reading ReadControl(const char* contents)
{
    TempDrive drive;
    drive.MakeDir("work");
    // A null pointer leaves the directory without a control file, which is not the same case as an
    // empty file.
    if (contents != nullptr)
        drive.WriteFile("work/KELMOPAD.CTL", contents);
    ChangeDir("C:\\WORK");
    ResetScriptedConsole();

    Reading reading;
    reading.outcome = ReadControlFile(reading.config);
    reading.output = TakeStandardOutput();
    // Checked before the cut, because erase removes that many characters whatever they are.
    EXPECT_EQ(reading.output.rfind(ReadingLine, 0), 0u) << reading.output;
    reading.output.erase(0, std::string(ReadingLine).size());
    return reading;
}

struct OutcomeCase {
    const char* name;
    const char* contents;   // nullptr: no control file
    const char* output;
    ControlFileStatus status;
    // The template reported as missing, or empty if there is none. Only one is named: a file
    // without any template reports Fix.
    const char* missing;
};

constexpr ControlFileStatus Read = ControlFileStatus::Read;
constexpr ControlFileStatus NotFound = ControlFileStatus::NotFound;
constexpr ControlFileStatus Missing = ControlFileStatus::TemplateMissing;

const OutcomeCase OutcomeCases[] = {
    {"missing file", nullptr, "", NotFound, ""},
    {"empty file", "", "", Missing, "Fix"},
    {"only comments", "; one\r\n   ; two\r\n\r\n", "", Missing, "Fix"},
    {"no copy template", "FIX f\r\nPUT p\r\n", "", Missing, "Copy"},
    {"no put template", "FIX f\r\nCOPY c\r\n", "", Missing, "Put"},
    {"fix emptied by a bare FIX", "FIX f\r\nCOPY c\r\nPUT p\r\nFIX\r\n", "", Missing, "Fix"},
    {"fix required even without FIXFILE", "FIXFILE NO\r\nCOPY c\r\nPUT p\r\n", "", Missing, "Fix"},
    {"unknown keyword counted with comments and blanks", "FIX f\r\n ; a comment\r\n    \r\nCOPY c\r\n\r\nPUT p\r\nHATCH now\r\n",
     "(!) Error in KELMOPAD.CTL(7) : No command !\n", Read, ""},
    {"tab is part of the keyword", "SOUND\tYES\r\nFIX f\r\nCOPY c\r\nPUT p\r\n",
     "(!) Error in KELMOPAD.CTL(1) : No command !\n", Read, ""},
    {"lone LF line ends count lines too", "FIX f\nCOPY c\nPUT p\nBOGUS\n",
     "(!) Error in KELMOPAD.CTL(4) : No command !\n", Read, ""},
    {"byte order mark skipped and told", "\xEF\xBB\xBF" "FIX f\r\nCOPY c\r\nPUT p\r\nBOGUS\r\n",
     "(!) KELMOPAD.CTL begins with a UTF-8 byte order mark: skipped, the file is read as code page 866.\n"
     "(!) Error in KELMOPAD.CTL(4) : No command !\n", Read, ""},
    {"byte order mark only at the start", "FIX f\r\n\xEF\xBB\xBF" "COPY c\r\nPUT p\r\n",
     "(!) Error in KELMOPAD.CTL(2) : No command !\n", Missing, "Copy"},
};

TEST(ControlFile, LinesAndOutcomes)
{
    for (const OutcomeCase& c : OutcomeCases) {
        const Reading reading = ReadControl(c.contents);
        EXPECT_EQ(reading.output, c.output) << c.name;
        EXPECT_EQ(reading.outcome.status, c.status) << c.name;
        EXPECT_EQ(reading.outcome.missingTemplate, ShortText(c.missing)) << c.name;
    }
}

struct ValueCase {
    const char* name;
    const char* lines;
    // A pointer to a member lets one loop check a different setting in each case.
    ShortText ShellConfig::*field;
    const char* value;
};

// A semicolon ends a value, but a template keeps the blank before it, while a path ends at its
// first blank. A relative TBL_FILE is completed when its line is read: areas.tbl before KELMO_DIR
// goes to C:\WORK, after it to D:\KELMO. A root loses its backslash as the processor directory,
// and the default table puts one back: C: gives C:\KELMO.TBL.
const ValueCase TextCases[] = {
    {"copy keeps its case", "copy xcopy @FULLPATH @ECHOPATH\r\n", &ShellConfig::CopyTemplate, "xcopy @FULLPATH @ECHOPATH"},
    {"template cut at semicolon", "COPY xcopy @FULLPATH ; old\r\n", &ShellConfig::CopyTemplate, "xcopy @FULLPATH "},
    {"processor dir without backslash", "KELMO_DIR C:\\FIDO\\KELMO\\ ; main\r\n", &ShellConfig::ProcessorDir, "C:\\FIDO\\KELMO"},
    {"processor dir of a root", "KELMO_DIR C:\\\r\n", &ShellConfig::ProcessorDir, "C:"},
    {"table of a root processor dir", "KELMO_DIR C:\\\r\n", &ShellConfig::TableFile, "C:\\KELMO.TBL"},
    {"relative table completed", "KELMO_DIR D:\\KELMO\r\nTBL_FILE areas.tbl\r\n", &ShellConfig::TableFile, "D:\\KELMO\\areas.tbl"},
    {"absolute table unchanged", "KELMO_DIR D:\\KELMO\r\nTBL_FILE E:\\NET\\AREAS.TBL\r\n", &ShellConfig::TableFile, "E:\\NET\\AREAS.TBL"},
    {"table before processor dir", "TBL_FILE areas.tbl\r\nKELMO_DIR D:\\KELMO\r\n", &ShellConfig::TableFile, "C:\\WORK\\areas.tbl"},
    {"path cut at first blank", "BAT_FILE D:\\OUT\\HATCH.BAT now\r\n", &ShellConfig::BatchFile, "D:\\OUT\\HATCH.BAT"},
    {"default processor dir", "", &ShellConfig::ProcessorDir, "C:\\WORK"},
    {"emptied processor dir defaults", "KELMO_DIR ;none\r\n", &ShellConfig::ProcessorDir, "C:\\WORK"},
    {"default table", "KELMO_DIR D:\\KELMO\r\n", &ShellConfig::TableFile, "D:\\KELMO\\KELMO.TBL"},
    {"default batch file", "", &ShellConfig::BatchFile, "C:\\WORK\\$KELMO$.BAT"},
    {"last line counts", "PUT one\r\nPUT two\r\n", &ShellConfig::PutTemplate, "two"},
    {"keyword case-blind", "kelmo_dir D:\\K\r\n", &ShellConfig::ProcessorDir, "D:\\K"},
};

TEST(ControlFile, TextValues)
{
    for (const ValueCase& c : TextCases) {
        // The case's lines come last, so a COPY or PUT among them replaces the one from Templates.
        const Reading reading = ReadControl((std::string(Templates) + c.lines).c_str());
        EXPECT_EQ(reading.outcome.status, ControlFileStatus::Read) << c.name;
        EXPECT_EQ(reading.config.*c.field, ShortText(c.value)) << c.name << ": " << (reading.config.*c.field).Str();
    }
}

struct SwitchCase {
    const char* lines;
    bool ShellConfig::*field;
    bool value;
};

// NO turns a switch off in any mix of case, with or without a comment after it; N and OFF leave
// FixFile on. A keyword without a value turns its switch on. Without a line, FixFile is on and the
// other three are off.
const SwitchCase SwitchCases[] = {
    {"FIXFILE no", &ShellConfig::FixFile, false},
    {"FIXFILE NO ; off", &ShellConfig::FixFile, false},
    {"FIXFILE   No", &ShellConfig::FixFile, false},
    {"FIXFILE N", &ShellConfig::FixFile, true},
    {"FIXFILE OFF", &ShellConfig::FixFile, true},
    {"FIXFILE", &ShellConfig::FixFile, true},
    {"", &ShellConfig::FixFile, true},
    {"SOUND YES", &ShellConfig::Sound, true},
    {"SOUND", &ShellConfig::Sound, true},
    {"", &ShellConfig::Sound, false},
    {"COMPAREPATH yes", &ShellConfig::ComparePath, true},
    {"", &ShellConfig::ComparePath, false},
    {"DIZ YES", &ShellConfig::Diz, true},
    {"diz", &ShellConfig::Diz, true},
    {"DIZ no ; retype", &ShellConfig::Diz, false},
    {"", &ShellConfig::Diz, false},
};

TEST(ControlFile, Switches)
{
    for (const SwitchCase& c : SwitchCases) {
        const Reading reading = ReadControl((std::string(Templates) + c.lines + "\r\n").c_str());
        EXPECT_EQ(reading.config.*c.field, c.value) << "'" << c.lines << "'";
    }
}

struct ShellCase {
    const char* lines;
    BatchShell shell;
    const char* output;
};

// The last valid line counts. A wrong or absent value is reported and leaves the shell at DOS, yet
// the status stays Read.
const ShellCase ShellCases[] = {
    {"", BatchShell::Dos, ""},
    {"BAT_SHELL SH", BatchShell::Sh, ""},
    {"bat_shell sh ; the node runs on Linux", BatchShell::Sh, ""},
    {"BAT_SHELL Dos", BatchShell::Dos, ""},
    {"BAT_SHELL SH\r\nBAT_SHELL DOS", BatchShell::Dos, ""},
    {"BAT_SHELL bash", BatchShell::Dos, "(!) Error in KELMOPAD.CTL(4) : BAT_SHELL is DOS or SH !\n"},
    {"BAT_SHELL", BatchShell::Dos, "(!) Error in KELMOPAD.CTL(4) : BAT_SHELL is DOS or SH !\n"},
};

TEST(ControlFile, BatchShell)
{
    for (const ShellCase& c : ShellCases) {
        const Reading reading = ReadControl((std::string(Templates) + c.lines + "\r\n").c_str());
        EXPECT_EQ(reading.config.BatShell, c.shell) << "'" << c.lines << "'";
        EXPECT_EQ(reading.output, c.output) << "'" << c.lines << "'";
        EXPECT_EQ(reading.outcome.status, ControlFileStatus::Read) << "'" << c.lines << "'";
    }
}

// A file of the source tree.
std::string SourceFile(const char* path)
{
    // A file that cannot be opened gives an empty string, which the keyword test catches with its
    // ASSERT_FALSE checks.
    std::ifstream in(std::filesystem::path(TestDataDir()) / ".." / path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The part of the text from the heading to the next heading of its kind.
std::string Section(const std::string& text, const std::string& heading, const std::string& next)
{
    const std::size_t start = text.find(heading);
    if (start == std::string::npos)
        return {};
    // The search starts behind the heading, because the heading itself begins with the text of
    // next. Without a further heading find returns npos, and the length, still larger than what
    // remains, takes the rest of the text.
    return text.substr(start, text.find(next, start + heading.size()) - start);
}

// Every keyword the reader knows is in the README's table of the control
// file and has its own entry in the manual's CONTROL FILE section.
TEST(ControlFile, EveryKeywordIsDocumented)
{
    const std::string readme = Section(SourceFile("README.md"), "\n## The control file\n", "\n## ");
    const std::string manual = Section(SourceFile("docs/kelmopad.1"), "\n.SH CONTROL FILE\n", "\n.SH ");
    // A renamed heading or an absent file stops the test here, instead of failing once for every
    // keyword.
    ASSERT_FALSE(readme.empty());
    ASSERT_FALSE(manual.empty());
    // Collects only the first cell of each table row, so a keyword merely mentioned in another
    // row's description does not count as documented.
    std::string tableRows;
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("| `"))
            tableRows += line.substr(0, line.find(" |", 2)) + "\n";
    for (const ControlKeyword& keyword : ControlKeywords) {
        const std::string name = keyword.name;
        // The backquotes around the name keep a keyword from being found inside a longer one.
        EXPECT_NE(tableRows.find("`" + name + "`"), std::string::npos) << name << " in the README's table";
        // The entry must be a .BI macro line that starts with the keyword, and the blank after it
        // rules out a longer name.
        EXPECT_NE(manual.find("\n.BI " + name + " "), std::string::npos) << name << " in the manual";
    }
}

// A template keeps the number of its line, for the errors that name it.
TEST(ControlFile, TemplatesKeepTheirLines)
{
    const Reading reading = ReadControl("; templates\r\nPUT p\r\nFIX f\r\n\r\nCOPY c\r\nPUT q\r\n");
    EXPECT_EQ(reading.config.CopyLine, 5);
    EXPECT_EQ(reading.config.PutLine, 6);
    EXPECT_EQ(reading.config.FixLine, 3);
}

} // namespace

namespace {

struct FormatCase {
    const char* lines;
    const char* fidoconfig;   // the FIDOCONFIG variable, nullptr: unset
    TableFormat format;
    const char* tableFile;
    const char* output;
};

const FormatCase FormatCases[] = {
    {"", nullptr, TableFormat::Kelmo, "C:\\WORK\\KELMO.TBL", ""},
    {"TBL_FILE /srv/fido/config", nullptr, TableFormat::Kelmo, "C:\\WORK\\/srv/fido/config", ""},
    {"TBL_FORMAT FIDOCONFIG", nullptr, TableFormat::Fidoconfig, "/etc/fido/config", ""},
    {"tbl_format fidoConfig ; the ticker's", "/home/fido/config", TableFormat::Fidoconfig, "/home/fido/config", ""},
    {"TBL_FORMAT FIDOCONFIG", "", TableFormat::Fidoconfig, "/etc/fido/config", ""},
    {"TBL_FILE /srv/fido/config\r\nTBL_FORMAT FIDOCONFIG", "/home/fido/config", TableFormat::Fidoconfig,
     "/srv/fido/config", ""},
    {"TBL_FORMAT FIDOCONFIG\r\nTBL_FILE D:\\FIDO\\CONFIG", nullptr, TableFormat::Fidoconfig, "D:\\FIDO\\CONFIG", ""},
    {"TBL_FORMAT FIDOCONFIG\r\nTBL_FILE fido.cfg", nullptr, TableFormat::Fidoconfig, "C:\\WORK\\fido.cfg", ""},
    {"TBL_FORMAT FIDOCONFIG\r\nTBL_FORMAT kelmo", nullptr, TableFormat::Kelmo, "C:\\WORK\\KELMO.TBL", ""},
    {"TBL_FORMAT husky", nullptr, TableFormat::Kelmo, "C:\\WORK\\KELMO.TBL",
     "(!) Error in KELMOPAD.CTL(4) : TBL_FORMAT is KELMO or FIDOCONFIG !\n"},
    {"TBL_FORMAT", nullptr, TableFormat::Kelmo, "C:\\WORK\\KELMO.TBL",
     "(!) Error in KELMOPAD.CTL(4) : TBL_FORMAT is KELMO or FIDOCONFIG !\n"},
};

TEST(ControlFile, TableFormat)
{
    for (const FormatCase& c : FormatCases) {
        // Each case sets or clears the variable itself, so no value is carried over from the case
        // before or from the environment of the test run.
        if (c.fidoconfig != nullptr)
            setenv("FIDOCONFIG", c.fidoconfig, 1);
        else
            unsetenv("FIDOCONFIG");
        const Reading reading = ReadControl((std::string(Templates) + c.lines + "\r\n").c_str());
        EXPECT_EQ(reading.config.TblFormat, c.format) << "'" << c.lines << "'";
        EXPECT_EQ(reading.config.TableFile, c.tableFile) << "'" << c.lines << "'";
        EXPECT_EQ(reading.output, c.output) << "'" << c.lines << "'";
    }
    // The variable belongs to the whole process, so it is cleared for the tests that run later.
    unsetenv("FIDOCONFIG");
}

} // namespace
