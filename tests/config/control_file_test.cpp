#include <gtest/gtest.h>

#include "config/control_file.h"
#include "platform/console/scripted_console.h"
#include "platform/dos/directories.h"
#include "support/end_status.h"
#include "support/temp_drive.h"

namespace {

constexpr const char* Templates = "FIX fix\r\nCOPY copy\r\nPUT put\r\n";
constexpr const char* ReadingLine = "(*) Reading KELMOPAD.CTL.\n";

struct Reading {
    ShellConfig config;
    std::string output;   // the lines after "(*) Reading KELMOPAD.CTL."
    int status = -1;      // -1: the reader returned
};

// Runs the reader in C:\WORK of a fresh drive holding the given control file.
Reading ReadControl(const char* contents)
{
    TempDrive drive;
    drive.MakeDir("work");
    if (contents != nullptr)
        drive.WriteFile("work/KELMOPAD.CTL", contents);
    ChangeDir("C:\\WORK");
    ResetScriptedConsole();

    Reading reading;
    reading.status = EndStatus([&] { ReadControlFile(reading.config, GetCurrentDir()); });
    reading.output = TakeStandardOutput();
    EXPECT_EQ(reading.output.rfind(ReadingLine, 0), 0u) << reading.output;
    reading.output.erase(0, std::string(ReadingLine).size());
    return reading;
}

struct ExitCase {
    const char* name;
    const char* contents;   // nullptr: no control file
    const char* output;
    int status;
};

const ExitCase ExitCases[] = {
    {"missing file", nullptr,
     "(!) Not found KELMOPAD.CTL !\n(@) Program terminated with errorlevel 1.\n"
     "(@) Thanks for use Kelmo Shell v2.0beta 12.11.96 !\n", 1},
    {"empty file", "", "(!) Error in KELMOPAD.CTL : Not assigned \"Fix\" command!\n", 1},
    {"only comments", "; one\r\n   ; two\r\n\r\n", "(!) Error in KELMOPAD.CTL : Not assigned \"Fix\" command!\n", 1},
    {"no copy template", "FIX f\r\nPUT p\r\n", "(!) Error in KELMOPAD.CTL : Not assigned \"Copy\" command!\n", 1},
    {"no put template", "FIX f\r\nCOPY c\r\n", "(!) Error in KELMOPAD.CTL : Not assigned \"Put\" command!\n", 1},
    {"fix emptied by a bare FIX", "FIX f\r\nCOPY c\r\nPUT p\r\nFIX\r\n",
     "(!) Error in KELMOPAD.CTL : Not assigned \"Fix\" command!\n", 1},
    {"fix required even without FIXFILE", "FIXFILE NO\r\nCOPY c\r\nPUT p\r\n",
     "(!) Error in KELMOPAD.CTL : Not assigned \"Fix\" command!\n", 1},
    {"unknown keyword counted with comments and blanks", "FIX f\r\n ; a comment\r\n    \r\nCOPY c\r\n\r\nPUT p\r\nHATCH now\r\n",
     "(!) Error in KELMOPAD.CTL(7) : No command !\n", -1},
    {"tab is part of the keyword", "SOUND\tYES\r\nFIX f\r\nCOPY c\r\nPUT p\r\n",
     "(!) Error in KELMOPAD.CTL(1) : No command !\n", -1},
    {"lone LF line ends count lines too", "FIX f\nCOPY c\nPUT p\nBOGUS\n",
     "(!) Error in KELMOPAD.CTL(4) : No command !\n", -1},
    {"byte order mark skipped and told", "\xEF\xBB\xBF" "FIX f\r\nCOPY c\r\nPUT p\r\nBOGUS\r\n",
     "(!) KELMOPAD.CTL begins with a UTF-8 byte order mark: skipped, the file is read as code page 866.\n"
     "(!) Error in KELMOPAD.CTL(4) : No command !\n", -1},
    {"byte order mark only at the start", "FIX f\r\n\xEF\xBB\xBF" "COPY c\r\nPUT p\r\n",
     "(!) Error in KELMOPAD.CTL(2) : No command !\n(!) Error in KELMOPAD.CTL : Not assigned \"Copy\" command!\n", 1},
};

TEST(ControlFile, MessagesAndExits)
{
    for (const ExitCase& c : ExitCases) {
        const Reading reading = ReadControl(c.contents);
        EXPECT_EQ(reading.output, c.output) << c.name;
        EXPECT_EQ(reading.status, c.status) << c.name;
    }
}

TEST(ControlFile, EndsBackInTheStartDirectory)
{
    TempDrive drive;
    drive.MakeDir("work");
    drive.MakeDir("elsewhere");
    ChangeDir("C:\\ELSEWHERE");
    ResetScriptedConsole();
    EXPECT_THROW(ReadControlFile(Config, "C:\\WORK"), ProgramEnded);
    EXPECT_EQ(GetCurrentDir(), ShortText("C:\\WORK"));
}

struct ValueCase {
    const char* name;
    const char* lines;
    ShortText ShellConfig::*field;
    const char* value;
};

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
        const Reading reading = ReadControl((std::string(Templates) + c.lines).c_str());
        EXPECT_EQ(reading.status, -1) << c.name;
        EXPECT_EQ(reading.config.*c.field, ShortText(c.value)) << c.name << ": " << (reading.config.*c.field).Str();
    }
}

struct SwitchCase {
    const char* lines;
    bool ShellConfig::*field;
    bool value;
};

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

} // namespace
