/*
 * Checks what the DOS text output and the stops on errors print, and with which status a run ends.
 * Code that ends the run goes to EndStatus as a lambda, and TakeStandardOutput then hands over the
 * printed text. That text is shared state, so a test takes it between two stops it wants to tell
 * apart.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/console/scripted_console.h"
#include "platform/dos/errors.h"
#include "platform/dos/host_tree.h"
#include "platform/dos/text_files.h"

namespace {

// Group 1 is the error in three digits, so error 3 must print as 003; groups 2 and 3 are segment
// and offset.
const std::regex StopLinePattern("Runtime error (\\d{3}) at ([0-9A-F]{4}):([0-9A-F]{4})\\.\n");

} // namespace

TEST(StandardOutput, LinesEndTheHostWay)
{
    WriteChar(Output, 7);
    WriteText(Output, "(!) Not enough memory!");
    EndLine(Output);
    WriteLine(" bytes");
    EXPECT_EQ(TakeStandardOutput(), "\a(!) Not enough memory!\n bytes\n");
}

TEST(StandardOutput, FailingWriteStopsWithError101)
{
    FailStandardOutput(true);
    EXPECT_EQ(EndStatus([] { WriteLine("lost"); }), ErrWriteFailed);
    FailStandardOutput(false);
    EXPECT_EQ(TakeStandardOutput(), "");
}

TEST(IoStop, LineNamesErrorAndCallSite)
{
    // The two sites must stay on separate lines, as their offsets are expected to differ.
    const Site first = Site::current();
    const Site second = Site::current();
    EXPECT_EQ(EndStatus([&] { StopOnIoError(ErrPathNotFound, first); }), 3);
    const std::string firstLine = TakeStandardOutput();
    EXPECT_EQ(EndStatus([&] { StopOnIoError(ErrWriteFailed, second); }), 101);
    const std::string secondLine = TakeStandardOutput();

    std::smatch a, b;
    ASSERT_TRUE(std::regex_match(firstLine, a, StopLinePattern)) << firstLine;
    ASSERT_TRUE(std::regex_match(secondLine, b, StopLinePattern)) << secondLine;
    EXPECT_EQ(a[1], "003");
    EXPECT_EQ(b[1], "101");
    EXPECT_EQ(a[2], b[2]) << "same file, same segment";
    EXPECT_NE(a[3], b[3]) << "different lines, different offsets";
}

TEST(IoStop, ExitProgramEndsWithStatus)
{
    EXPECT_EQ(EndStatus([] { ExitProgram(0); }), 0);
    EXPECT_EQ(EndStatus([] { ExitProgram(1); }), 1);
}

TEST(IoErrors, TakingThePendingErrorResetsIt)
{
    (void)TakeIoError();
    EXPECT_EQ(TakeIoError(), 0);
}
