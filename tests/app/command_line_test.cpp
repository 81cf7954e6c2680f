/*
 * Feeds argument lists to ReadCommandLine and compares what it answers, the check flag, the
 * control file and the first line on standard error. The table covers both ways of giving a file,
 * joined and apart, and the refusals, which answer 2. A second test pins the length limit of a
 * control file name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace {

struct Case {
    const char* name;
    std::vector<const char*> args;   // after the program's name
    int answered;                    // -1: the run goes on
    bool check;
    const char* controlFile;
    const char* complaint;           // the first line on standard error
};

// A refused row still expects what was read before the fault: "--check -c" keeps check true, and
// "-c a --config=b" keeps "a".
const Case kCases[] = {
    {"nothing", {}, -1, false, "", ""},
    {"check", {"--check"}, -1, true, "", ""},
    {"file apart", {"-c", "etc/node.ctl"}, -1, false, "etc/node.ctl", ""},
    {"file joined", {"-cetc/node.ctl"}, -1, false, "etc/node.ctl", ""},
    {"long option apart", {"--config", "/etc/kelmo.ctl", "--check"}, -1, true, "/etc/kelmo.ctl", ""},
    {"long option joined", {"--check", "--config=a b.ctl"}, -1, true, "a b.ctl", ""},
    {"a file that looks like an option", {"-c", "--check"}, -1, false, "--check", ""},
    {"a file after --", {"--", "-c", "x"}, 2, false, "", "kelmopad: unexpected argument '-c'\n"},
    {"file missing at the end", {"--check", "-c"}, 2, true, "", "kelmopad: option '-c' needs a file\n"},
    {"long option without its file", {"--config"}, 2, false, "", "kelmopad: option '--config' needs a file\n"},
    {"empty joined file", {"--config="}, 2, false, "", "kelmopad: option '--config' needs a file\n"},
    {"empty file apart", {"-c", ""}, 2, false, "", "kelmopad: option '-c' needs a file\n"},
    {"given twice", {"-c", "a", "--config=b"}, 2, false, "a", "kelmopad: control file given twice: 'b'\n"},
    {"unknown long option", {"--checks"}, 2, false, "", "kelmopad: unknown option '--checks'\n"},
    {"argument besides", {"--check", "KELMO.TBL"}, 2, true, "", "kelmopad: unexpected argument 'KELMO.TBL'\n"},
};

TEST(CommandLine, ReadsTheControlFileAndTheCheck)
{
    for (const Case& c : kCases) {
        // No null pointer closes this array, so argc alone tells the reader where it ends.
        std::vector<const char*> argv = {"kelmopad"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        testing::internal::CaptureStderr();
        const CommandLine line = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(line.answered.value_or(-1), c.answered) << c.name;
        EXPECT_EQ(line.check, c.check) << c.name;
        EXPECT_EQ(line.controlFile, c.controlFile) << c.name;
        // Without a newline find gives npos, and npos + 1 wraps to 0, so silence compares as "".
        EXPECT_EQ(err.substr(0, err.find('\n') + 1), c.complaint) << c.name;
    }
}

TEST(CommandLine, RefusesAControlFileNameTheLinesCannotHold)
{
    // One name on the limit and one just past it.
    const std::string longest(255, 'x'), over(256, 'x');
    const char* fits[] = {"kelmopad", "-c", longest.c_str()};
    const char* spills[] = {"kelmopad", "-c", over.c_str()};
    // One capture spans both calls; the text looked for may stand anywhere in it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadCommandLine(3, fits).controlFile, longest);
    EXPECT_EQ(ReadCommandLine(3, spills).answered, 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("longer than 255 characters"), std::string::npos);
}

} // namespace
