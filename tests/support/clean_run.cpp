// The test programs' main: every test starts from a clean run, whatever the
// tests before it left behind (under --gtest_repeat and --gtest_shuffle
// too). The run's own record is each test's: a fresh Run, or the parts a
// test hands its calls. What stays process-wide is put back here: the
// scripted console, and what the DOS services keep from one run to the
// next (the pending error, the byte order marks told, the last path failure).

#include <gtest/gtest.h>

#include "platform/console/scripted_console.h"
#include "platform/dos/start.h"

namespace {

struct CleanRun : testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        ResetScriptedConsole();
        ForgetEarlierRun();
    }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new CleanRun);
    return RUN_ALL_TESTS();
}
