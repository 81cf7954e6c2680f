// A script's templates read as the shell reads them: each value, however
// hostile, reaches the program a line calls as exactly itself, in every
// place a template may put it, run by dash and by bash; a macro where no
// quoting is sound, and a template the shells would read apart, are refused
// naming the template's line.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/batch_writer.h"
#include "app/script_templates.h"
#include "app/shell_template.h"
#include "config/shell_config.h"
#include "support/temp_host_dir.h"

extern char** environ;

namespace {

const char* const Shells[] = {"/bin/dash", "/bin/bash"};

// Every value of this table goes into every place.
const char* const HostileValues[] = {
    "plain", "", "it's", "''", "\"", "\\", "\\'", "a\\", "$(touch PWNED)", "`touch PWNED`",
    "\"$(touch PWNED)\"", "'$(touch PWNED)'", "x;touch PWNED", "x|touch PWNED", "x&touch PWNED",
    "x&&touch PWNED", "a b", "a\tb", "  lead and trail  ", "line\nbreak", "*", "?", "[a]", "~", "~root",
    "$HOME", "${HOME}", "\\$HOME", "-n", "--", "-rf", "!", "!!", "\xff\xfe\x80", "\xd0\x9e\xd1\x82", "$'\\x41'",
    "a>PWNED", "<PWNED", "#", "x #y", "@filename", ")", "(", "}", "]]", "EOF", "%s%n",
};

// Where a template may put a value, and the arguments the program then
// receives, VALUE standing for the value.
struct PlaceCase {
    const char* place;
    const char* commandTemplate;
    // One entry for each argument logged. A template that calls the probe twice lists the
    // arguments of both calls in order.
    std::vector<std::string> arguments;
};

// C++ halves the backslashes first, then the shell does: four before @filename in the source are
// two in the template and one in the argument. The /probe/home of the parameter case is the HOME
// that RunScript sets. In the case and for line only the loop's value reaches the probe, hence a
// single argument.
const PlaceCase Places[] = {
    {"unquoted", "./probe @filename", {"VALUE"}},
    {"side by side, with text", "./probe x@filename@echopath", {"xVALUEVALUE"}},
    {"after --", "./probe -- @filename", {"--", "VALUE"}},
    {"inside single quotes", "./probe 'a @filename b' '@echopath'", {"a VALUE b", "VALUE"}},
    {"inside double quotes", "./probe \"a @filename b\" \"@echopath\"", {"a VALUE b", "VALUE"}},
    {"after an escaped backslash", "./probe \\\\@filename \"\\\\@echopath\"", {"\\VALUE", "\\VALUE"}},
    {"beside a parameter", "./probe \"$HOME@filename\" $HOME@echopath", {"/probe/homeVALUE", "/probe/homeVALUE"}},
    {"in an assignment", "X=@filename; ./probe \"$X\"", {"VALUE"}},
    {"after a tilde", "./probe ~@filename", {"~VALUE"}},
    {"inside a command substitution",
     "./probe \"$(printf '%s' @filename)\" \"$(printf '%s' \"@echopath\")\" \"$(printf '%s' 'x@fileecho')\"",
     {"VALUE", "VALUE", "xVALUE"}},
    {"in a subshell and a group", "(./probe @filename) && { ./probe @echopath; }", {"VALUE", "VALUE"}},
    {"in a redirection's line", "./probe @filename 2>/dev/null </dev/null", {"VALUE"}},
    {"as a case word and a for list", "case @filename in *) for a in @echopath; do ./probe \"$a\"; done;; esac",
     {"VALUE"}},
    {"in a description", "./probe @fileecho @description", {"VALUE", "VALUE"}},
};

// Logs its arguments NUL-separated, the calls one after the other.
constexpr const char* Probe = "#!/bin/sh\nfor a do printf '%s' \"$a\"; printf '\\000'; done >> probe.log\n";

// A file that does not exist gives an empty string, not an error. A missing probe.log therefore
// fails the comparison, as each expected log holds at least one NUL.
std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The temporary stream is closed at the end of the statement, so the file is complete before a
// shell opens it.
void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs the script with the shell in its directory; its exit status.
int RunScript(const char* shell, const std::filesystem::path& dir)
{
    const std::string script = (dir / "HATCH.SH").string();
    const std::string home = "HOME=/probe/home";
    char* argv[] = {const_cast<char*>(shell), const_cast<char*>(script.c_str()), nullptr};
    // The child gets this environment alone. The test's own variables cannot change a result, and
    // $HOME has the value the table of places expects.
    char* envp[] = {const_cast<char*>(home.c_str()), const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // ./probe, probe.log and PWNED are relative names, so the child has to start in the directory;
    // the test process stays where it was.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, shell, &actions, nullptr, argv, envp);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A shell killed by a signal has no exit status; -1 cannot be mistaken for one, as those run
    // from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Replaced(std::string text, const std::string& value)
{
    // The search goes on behind the inserted value, so the value's own text is not replaced again.
    // With "xVALUEVALUE" and "a b" the first find is at 1, the text becomes "xa bVALUE", and the
    // next search starts at 4.
    for (std::size_t at = text.find("VALUE"); at != std::string::npos; at = text.find("VALUE", at + value.size()))
        text.replace(at, 5, value);
    return text;
}

std::string Logged(const std::vector<std::string>& arguments, const std::string& value)
{
    // Builds byte for byte what the probe writes, a NUL behind each argument. An empty argument is
    // thus one NUL, and "a b" passed whole differs from "a" and "b".
    std::string log;
    for (const std::string& argument : arguments)
        log += Replaced(argument, value) + '\0';
    return log;
}

TEST(ShellTemplate, EveryValueReachesTheProgramAsItselfInEveryPlace)
{
    TempHostDir dir;
    Write(dir.root / "probe", Probe);
    std::filesystem::permissions(dir.root / "probe", std::filesystem::perms::owner_all);
    for (const PlaceCase& place : Places) {
        EXPECT_EQ(ReadShellTemplate(place.commandTemplate).fault, nullptr) << place.place;
        // No value can hold a NUL, being a C string, so the NUL-separated log can be read in one
        // way only.
        for (const std::string value : HostileValues) {
            // All five macros get the same value, so VALUE in the expected arguments stands for it
            // whichever macro the template uses.
            const MacroValues values{value, value, value, value, value};
            const std::string line = ExpandMacros(place.commandTemplate, values, BatchLineKind::Put, ShellScriptForm()).text;
            // RunScript names the shell itself, which makes the #! line a mere comment. With set
            // -e a command failing outside a condition ends the script with its non-zero status.
            Write(dir.root / "HATCH.SH", "#!/bin/sh\nset -e\n" + line + "\n");
            for (const char* shell : Shells) {
                // The probe appends, so the log of the run before would stand in front of this
                // one.
                std::filesystem::remove(dir.root / "probe.log");
                const std::string what = std::string(place.place) + ", " + shell + ": " + line;
                EXPECT_EQ(RunScript(shell, dir.root), 0) << what;
                EXPECT_EQ(Read(dir.root / "probe.log"), Logged(place.arguments, value)) << what;
                EXPECT_FALSE(std::filesystem::exists(dir.root / "PWNED")) << what;
                std::filesystem::remove(dir.root / "PWNED");
            }
        }
    }
}

// Where a macro stands that no quoting makes text, and templates that make
// no sound line whatever their values.
struct RefusalCase {
    const char* commandTemplate;
    const char* fault;   // of the whole template; nullptr when the macro's place is refused
    ShellPlace place;
};

// Fills the place column of rows with a fault, where the test goes on to the next row before it
// looks at a place.
constexpr ShellPlace Sound = ShellPlace::Word;

// A row without a fault must contain @filename, whose place is looked up. "$(echo # @filename)"
// stays open because the # starts a comment that swallows the closing parenthesis. $'a\'b' is read
// in two ways: a shell that knows $'...' takes \' as an escaped quote, while one that does not
// ends the string there and is left with an open quote.
const RefusalCase Refusals[] = {
    {"./probe @echopath\\@filename", nullptr, ShellPlace::AfterBackslash},
    {"./probe \"@echopath\\@filename\"", nullptr, ShellPlace::AfterBackslash},
    {"./probe $@filename", nullptr, ShellPlace::AfterDollar},
    {"./probe \"$@filename\"", nullptr, ShellPlace::AfterDollar},
    {"./probe ${X:-@filename}", nullptr, ShellPlace::Parameter},
    {"./probe \"${X:-$(echo @filename)}\"", nullptr, ShellPlace::Parameter},
    {"./probe $((@filename + 1))", nullptr, ShellPlace::Arithmetic},
    {"./probe $[@filename]", nullptr, ShellPlace::Arithmetic},
    {"(( @filename )); ./probe", nullptr, ShellPlace::Arithmetic},
    {"./probe `echo @filename`", nullptr, ShellPlace::Backquotes},
    {"./probe \"`echo '@filename'`\"", nullptr, ShellPlace::Backquotes},
    {"./probe \"$(echo `echo @filename`)\"", nullptr, ShellPlace::Backquotes},
    {"./probe $'@filename'", nullptr, ShellPlace::DollarQuotes},
    {"./probe $\"@filename\"", nullptr, ShellPlace::DollarQuotes},
    {"[[ \"@filename\" -eq 1 ]] && ./probe", nullptr, ShellPlace::TestCommand},
    {"a[@filename]=1; ./probe", nullptr, ShellPlace::Subscript},
    {"declare a[@filename]=1; ./probe", nullptr, ShellPlace::Subscript},
    {"a=([@filename]=1); ./probe", nullptr, ShellPlace::Subscript},
    {"./probe x # @filename", nullptr, ShellPlace::Comment},
    {"./probe 'open @filename", "the template leaves a quote or a substitution open", Sound},
    {"./probe \"open @filename", "the template leaves a quote or a substitution open", Sound},
    {"./probe $(echo @filename", "the template leaves a quote or a substitution open", Sound},
    {"./probe ${X @filename", "the template leaves a quote or a substitution open", Sound},
    {"./probe `echo @filename", "the template leaves a quote or a substitution open", Sound},
    {"./probe $(echo # @filename)", "the template leaves a quote or a substitution open", Sound},
    {"./probe @filename \\", "the template leaves a quote or a substitution open", Sound},
    {"cat <<EOF @filename", "a here-document cannot stand in a template", Sound},
    {"./probe $(cat<<-E) @filename", "a here-document cannot stand in a template", Sound},
    {"./probe $(case x in x) echo;; esac) @filename", "dash and bash read this template differently", Sound},
    {"./probe ${X:-\"a\"} @filename", "dash and bash read this template differently", Sound},
    {"./probe $'a\\'b' @filename", "dash and bash read this template differently", Sound},
    {"./probe `echo \"`\"` @filename", "dash and bash read this template differently", Sound},
    {"a['x']=1; ./probe @filename", "dash and bash read this template differently", Sound},
};

TEST(ShellTemplate, RefusesWhereNoQuotingHolds)
{
    for (const RefusalCase& c : Refusals) {
        const ShellTemplate reading = ReadShellTemplate(c.commandTemplate);
        // An offset into the template, which is how places is indexed. In ./probe $@filename the
        // text before the macro takes 9 characters, so places[9] is compared.
        const std::size_t at = std::string_view(c.commandTemplate).find("@filename");
        if (c.fault != nullptr) {
            EXPECT_STREQ(reading.fault, c.fault) << c.commandTemplate;
            continue;
        }
        // The message is put together only when the check fails, and then fault is not null.
        EXPECT_EQ(reading.fault, nullptr) << c.commandTemplate << ": " << reading.fault;
        EXPECT_EQ(reading.places[at], c.place) << c.commandTemplate;
        EXPECT_NE(UnquotablePlace(reading.places[at]), nullptr) << c.commandTemplate;
    }
}

// Places that look alike but take a value: after a literal "$", an
// escaped "$", arithmetic or a subscript closed before the macro, a test's
// "[", a here-string.
TEST(ShellTemplate, PlacesBesideTheRefusedOnesTakeValues)
{
    // In "$(echo ")")" the first parenthesis is quoted text and the second closes the
    // substitution, so the macro follows closed outer quotes. The << of $((1<<2)) is a shift and
    // <<< takes a word, so neither starts a here-document.
    const char* const accepted[] = {
        "./probe '$'@filename", "./probe \\$@filename", "./probe \"\\$@filename\"", "./probe $((1 + 2))@filename",
        "./probe x#@filename", "./probe ${HOME}@filename", "./probe \"$(echo \")\")\"@filename", "cat <<<@filename",
        "[[ -n x ]] && ./probe @filename", "./probe \"`date`\" @filename", "./probe $((1<<2)) @filename",
        "[ -n @filename ] && ./probe", "./probe x[1]@filename", "./probe [ab]@filename",
    };
    for (const char* commandTemplate : accepted) {
        const ShellTemplate reading = ReadShellTemplate(commandTemplate);
        const std::size_t at = std::string_view(commandTemplate).find("@filename");
        EXPECT_EQ(reading.fault, nullptr) << commandTemplate << ": " << reading.fault;
        EXPECT_EQ(UnquotablePlace(reading.places[at]), nullptr) << commandTemplate;
    }
}

// The templates are checked once the whole file is read (BAT_SHELL may come
// last), the first refused template of the file named by its own line; a
// macro a line does not take is text, and the DOS form checks nothing.
TEST(ShellTemplate, ARefusedTemplateNamesItsLine)
{
    ShellConfig config;
    config.BatShell = BatchShell::Sh;
    config.CopyTemplate = "cp -- @fullpath@filename @echopath/";
    config.CopyLine = 5;
    config.PutTemplate = "./ticker put @echopath\\@filename";
    config.PutLine = 7;
    config.FixTemplate = "./ticker fix \"`@fileecho`\"";
    config.FixLine = 3;
    ControlFileOutcome outcome = CheckScriptTemplates(config);
    EXPECT_EQ(outcome.status, ControlFileStatus::TemplateRefused);
    EXPECT_EQ(outcome.lineNumber, 3);
    EXPECT_EQ(outcome.why, ShortText("@FILEECHO stands inside backquotes: no quoting holds there"));

    config.FixTemplate = "./ticker fix @fileecho";
    outcome = CheckScriptTemplates(config);
    EXPECT_EQ(outcome.lineNumber, 7);
    EXPECT_EQ(outcome.why, ShortText("@FILENAME stands right after \"\\\": no quoting holds there"));

    config.PutTemplate = "./ticker put @echopath/@filename";
    config.CopyTemplate = "cp -- @fullpath@filename @echopath/ # @description";
    // The Copy template now has a macro behind #, a place that is refused elsewhere, yet the
    // result is Read because the copy line does not take @description.
    EXPECT_EQ(CheckScriptTemplates(config).status, ControlFileStatus::Read);

    config.CopyTemplate = "copy @echopath\\@filename";
    config.BatShell = BatchShell::Dos;
    // The same backslash before @filename was refused for Put under Sh.
    EXPECT_EQ(CheckScriptTemplates(config).status, ControlFileStatus::Read);
}

} // namespace
