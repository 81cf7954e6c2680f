// The batch file as a POSIX shell script: templates as written, each macro
// one single-quoted host value, the script's start and line ends, and the
// execute bits of a new script.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/batch_words.h"
#include "app/batch_writer.h"
#include "app/form_state.h"
#include "config/shell_config.h"
#include "platform/console/scripted_console.h"
#include "platform/host/held_files.h"
#include "support/temp_drive.h"

namespace {

struct WordCase {
    const char* value;
    const char* word;
};

const WordCase kWords[] = {
    {"plain", "'plain'"},
    {"", "''"},
    {"it's", "'it'\\''s'"},
    {"''", "''\\'''\\'''"},
    {"$(touch x) `id` ; rm -rf / > y | z & \"q\"", "'$(touch x) `id` ; rm -rf / > y | z & \"q\"'"},
    {"-n", "'-n'"},
    {"line\nbreak", "'line\nbreak'"},
};

TEST(ShellScript, EachValueIsOneSingleQuotedWord)
{
    for (const WordCase& c : kWords)
        EXPECT_EQ(ShellWord(c.value), c.word) << c.value;
}

TEST(ShellScript, TemplatesAsWrittenMacrosAsQuotedHostValues)
{
    const MacroValues values{"/srv/up load/", "/srv/echo", "it's 100%.zip", "new  tools", "my.files"};
    struct Case {
        const char* name;
        const char* commandTemplate;
        const char* line;
    };
    const Case cases[] = {
        {"side by side one word", "cp -- @fullpath@filename @echopath/", "cp -- '/srv/up load/''it'\\''s 100%.zip' '/srv/echo'/"},
        {"case kept, macros in any case", "Ticker @FileEcho @Description", "Ticker 'my.files' 'new  tools'"},
        {"first occurrence only", "echo @filename @filename", "echo 'it'\\''s 100%.zip' @filename"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandMacros(c.commandTemplate, values, true, true, BatchShell::Sh).text, c.line) << c.name;
}

// A long host path is no reason to cut a line of a script.
TEST(ShellScript, LinesAreNeverCut)
{
    const std::string name(255, 'n');
    const MacroValues values{"/" + std::string(200, 'd') + "/", "/echo", name, "", "e"};
    const ExpandedLine line = ExpandMacros("cp -- @fullpath@filename @echopath/", values, false, false, BatchShell::Sh);
    EXPECT_TRUE(line.whole);
    EXPECT_EQ(line.text, "cp -- '/" + std::string(200, 'd') + "/''" + name + "' '/echo'/");
}

class ScriptWriter : public ::testing::Test {
protected:
    TempDrive drive;

    void SetUp() override
    {
        drive.MakeDir("echo");
        drive.WriteFile("up/tools.zip", "t");
        Config = {};
        Config.BatShell = BatchShell::Sh;
        Config.BatchFile = "C:\\HATCH.SH";
        Config.CopyTemplate = "cp -- @fullpath@filename @echopath/";
        Config.PutTemplate = "./ticker put @echopath/@filename @fileecho @description";
        Config.FixTemplate = "./ticker fix @fileecho @description";
        Config.FixFile = true;
        Form = {};
        Form.EchoName = "my.files";
        Form.EchoPath = "C:\\ECHO";
        Form.FilePath = "C:\\UP\\TOOLS.ZIP";
        Form.HostEchoDir = drive.Host("echo");
        Form.HostFile = drive.Host("up/tools.zip");
        Form.Description = "new tools";
        ResetScriptedConsole();
    }
};

// The script copies the held file from kelmopad's own directory beside it,
// where it waits under its host name as a hard link of the file checked.
TEST_F(ScriptWriter, WritesAScriptThatStopsAtTheFirstFailure)
{
    struct stat up {};
    ASSERT_EQ(stat(drive.Host("up/tools.zip").c_str(), &up), 0);
    Form.Files = {{drive.Host("up/tools.zip"), "TOOLS.ZIP", "tools.zip", up.st_dev, up.st_ino}};
    HeldFiles held;
    ASSERT_EQ(HoldCheckedFiles(Form.Files, held), NameFault::None);
    EXPECT_EQ(WriteBatchFile(held), ShortText());
    struct stat waiting {};
    ASSERT_EQ(stat(drive.Host("HATCH.KPD/1/tools.zip").c_str(), &waiting), 0);
    EXPECT_EQ(waiting.st_ino, up.st_ino);
    const std::string links = drive.Host("HATCH.KPD/1/"), echo = drive.Host("echo");
    EXPECT_EQ(drive.ReadFile("HATCH.SH"), "#!/bin/sh\nset -e\n"
                                          "cp -- '" + links + "''tools.zip' '" + echo + "'/\n"
                                          "./ticker put '" + echo + "'/'tools.zip' 'my.files' 'new tools'\n"
                                          "./ticker fix 'my.files' 'new tools'\n");
}

TEST_F(ScriptWriter, ANewScriptIsExecutableAnOldOneKeepsItsMode)
{
    const mode_t mask = umask(022);
    EXPECT_EQ(WriteBatchFile({}), ShortText());
    struct stat made {};
    ASSERT_EQ(stat(drive.Host("HATCH.SH").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0755u);

    chmod(drive.Host("HATCH.SH").c_str(), 0700);
    EXPECT_EQ(WriteBatchFile({}), ShortText());
    ASSERT_EQ(stat(drive.Host("HATCH.SH").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700u);
    umask(mask);
}

TEST_F(ScriptWriter, NoCopyOntoItself)
{
    Form.HostFile = drive.Host("echo/tools.zip");
    drive.WriteFile("echo/tools.zip", "t");
    EXPECT_EQ(WriteBatchFile({}), ShortText());
    EXPECT_EQ(drive.ReadFile("HATCH.SH").find("cp --"), std::string::npos);
}

} // namespace
