// The batch file as a POSIX shell script: templates as written, unquoted
// macros as single-quoted host values, the script's start and line ends,
// an empty description as an empty word, and the mode of a new script.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/batch_words.h"
#include "app/batch_writer.h"
#include "app/run_state.h"
#include "config/shell_config.h"
#include "platform/console/scripted_console.h"
#include "platform/host/held_files.h"
#include "support/temp_drive.h"
#include "support/umask_for.h"

namespace {

struct WordCase {
    const char* value;
    const char* word;
};

// A single quote cannot stand inside single quotes, so the word is closed, an escaped quote added
// and the word opened again: it's becomes 'it'\''s'. The empty value still needs its two quotes,
// or the argument would vanish from the command.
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
        EXPECT_EQ(ExpandMacros(c.commandTemplate, values, BatchLineKind::Put, ShellScriptForm()).text, c.line) << c.name;
}

// A long host path is no reason to cut a line of a script.
TEST(ShellScript, LinesAreNeverCut)
{
    const std::string name(255, 'n');
    const MacroValues values{"/" + std::string(200, 'd') + "/", "/echo", name, "", "e"};
    const ExpandedLine line = ExpandMacros("cp -- @fullpath@filename @echopath/", values, BatchLineKind::Copy, ShellScriptForm());
    EXPECT_TRUE(line.whole);
    EXPECT_EQ(line.text, "cp -- '/" + std::string(200, 'd') + "/''" + name + "' '/echo'/");
}

class ScriptWriter : public ::testing::Test {
protected:
    TempDrive drive;
    RunState run;

    void SetUp() override
    {
        drive.MakeDir("echo");
        drive.WriteFile("up/tools.zip", "t");
        run.config.BatShell = BatchShell::Sh;
        run.config.BatchFile = "C:\\HATCH.SH";
        run.config.CopyTemplate = "cp -- @fullpath@filename @echopath/";
        run.config.PutTemplate = "./ticker put @echopath/@filename @fileecho @description";
        run.config.FixTemplate = "./ticker fix @fileecho @description";
        run.config.FixFile = true;
        run.form.EchoName = "my.files";
        run.form.EchoPath = "C:\\ECHO";
        run.form.FilePath = "C:\\UP\\TOOLS.ZIP";
        run.form.HostEchoDir = drive.Host("echo");
        run.form.HostFile = drive.Host("up/tools.zip");
        run.form.Description = "new tools";
    }
};

// The script copies the held file from kelmopad's own directory beside it,
// where it waits under its host name as a hard link of the file checked.
TEST_F(ScriptWriter, WritesAScriptThatStopsAtTheFirstFailure)
{
    struct stat up {};
    ASSERT_EQ(stat(drive.Host("up/tools.zip").c_str(), &up), 0);
    run.form.Files = {{drive.Host("up/tools.zip"), "TOOLS.ZIP", "tools.zip", up.st_dev, up.st_ino}};
    HeldFiles held;
    ASSERT_EQ(HoldCheckedFiles(run.form.Files, held), NameFault::None);
    EXPECT_EQ(WriteBatchFile(run.config, run.form, ShellScriptForm(), held), ShortText());
    struct stat waiting {};
    ASSERT_EQ(stat(drive.Host("HATCH.KPD/1/tools.zip").c_str(), &waiting), 0);
    EXPECT_EQ(waiting.st_ino, up.st_ino);
    const std::string links = drive.Host("HATCH.KPD/1/"), echo = drive.Host("echo");
    EXPECT_EQ(drive.ReadFile("HATCH.SH"), "#!/bin/sh\nset -e\n"
                                          "cp -- '" + links + "''tools.zip' '" + echo + "'/\n"
                                          "./ticker put '" + echo + "'/'tools.zip' 'my.files' 'new tools'\n"
                                          "./ticker fix 'my.files' 'new tools'\n");
}

mode_t ModeOf(const std::string& path)
{
    struct stat made {};
    return stat(path.c_str(), &made) == 0 ? made.st_mode & 07777 : 0;
}

// Executable by all, writable by the owner alone, less the umask: even
// umask 000 gives no script that others may change.
TEST_F(ScriptWriter, ANewScriptIsExecutableAnOldOneKeepsItsMode)
{
    const struct {
        mode_t mask, mode;
    } cases[] = {{022, 0755}, {000, 0755}, {077, 0700}, {027, 0750}};
    for (const auto& c : cases) {
        const UmaskFor mask(c.mask);
        std::filesystem::remove(drive.Host("HATCH.SH"));
        EXPECT_EQ(WriteBatchFile(run.config, run.form, ShellScriptForm(), {}), ShortText());
        EXPECT_EQ(ModeOf(drive.Host("HATCH.SH")), c.mode) << std::oct << "umask " << c.mask;
    }
    chmod(drive.Host("HATCH.SH").c_str(), 0700);
    EXPECT_EQ(WriteBatchFile(run.config, run.form, ShellScriptForm(), {}), ShortText());
    EXPECT_EQ(ModeOf(drive.Host("HATCH.SH")), 0700u);
}

// The Put and Fix lines give the ticker an empty word for an empty
// description, never the macro's own name.
TEST_F(ScriptWriter, AnEmptyDescriptionIsAnEmptyWord)
{
    run.form.Description = "";
    EXPECT_EQ(WriteBatchFile(run.config, run.form, ShellScriptForm(), {}), ShortText());
    const std::string echo = drive.Host("echo");
    EXPECT_NE(drive.ReadFile("HATCH.SH").find("./ticker put '" + echo + "'/'tools.zip' 'my.files' ''\n"
                                              "./ticker fix 'my.files' ''\n"),
              std::string::npos)
        << drive.ReadFile("HATCH.SH");
}

TEST_F(ScriptWriter, NoCopyOntoItself)
{
    run.form.HostFile = drive.Host("echo/tools.zip");
    drive.WriteFile("echo/tools.zip", "t");
    EXPECT_EQ(WriteBatchFile(run.config, run.form, ShellScriptForm(), {}), ShortText());
    EXPECT_EQ(drive.ReadFile("HATCH.SH").find("cp --"), std::string::npos);
}

} // namespace
