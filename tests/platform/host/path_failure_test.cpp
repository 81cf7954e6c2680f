/*
 * Checks the line written to standard error when a run ends on a DOS path that could not be opened
 * or created. The fixture maps drives onto a temporary host tree, a test makes an operation fail,
 * EndStatus catches the end of the run, and TakeStandardError hands over the text to compare. The
 * last test does without the fixture, because it needs the services started with no drive map at
 * all.
 */
#include <string>

#include "platform/dos/errors.h"
#include "platform/dos/host_tree.h"
#include "platform/dos/start.h"
#include "platform/dos/text_files.h"

namespace {

// Drive C: is the tree's c, D: a letter mapped to a directory that is gone;
// the run starts in C:\WORK.
class PathFailure : public HostTree {
protected:
    void SetUp() override
    {
        HostTree::SetUp();
        MakeDir("c/WORK");
        MakeDir("c/Mixed Case");
        WriteFile("c/WORK/KELMO.TBL", "PATH C:\\\r\n");
        // The directory gone is not created, so D: is in the map but leads nowhere. The table
        // below expects the same wording for it as for Q:, which has no entry.
        Start("C=" + Host("c") + ";D=" + Host("gone"), "c/WORK");
    }

    // What standard error holds after the run ended on a failed open of path.
    std::string LineAfterFailedOpen(const char* path, IoMode mode)
    {
        TextFile file;
        // The run may end inside OpenText, or OpenText may return and leave an error for
        // TakeIoError, which then leads to ExitOnPath. A status of -1 means that neither happened.
        const int status = EndStatus([&] {
            OpenText(file, path, mode);
            if (TakeIoError() != 0)
                ExitOnPath(path, 1);
        });
        EXPECT_NE(status, -1) << path;
        return TakeStandardError();
    }
};

TEST_F(PathFailure, NamesTheHostPathAndTheHostsReason)
{
    struct Case {
        const char* path;
        std::string line;
    };
    // Parts that exist take the host's spelling, so work\kelmo.tbl becomes WORK/KELMO.TBL and
    // MIXEDC~1 becomes "Mixed Case"; missing parts keep the spelling given.
    const Case cases[] = {
        {"C:\\WORK\\MISSING.TBL", "C:\\WORK\\MISSING.TBL is " + Host("c/WORK/MISSING.TBL") +
                                      " on this host: No such file or directory"},
        {"MISSING.TBL", "MISSING.TBL is " + Host("c/WORK/MISSING.TBL") + " on this host: No such file or directory"},
        {"C:\\NOWHERE\\DEEP\\X.TBL", "C:\\NOWHERE\\DEEP\\X.TBL is " + Host("c/NOWHERE/DEEP/X.TBL") +
                                         " on this host: No such file or directory"},
        {"C:\\work\\kelmo.tbl\\X", "C:\\work\\kelmo.tbl\\X is " + Host("c/WORK/KELMO.TBL/X") +
                                       " on this host: Not a directory"},
        {"C:\\MIXEDC~1", "C:\\MIXEDC~1 is " + Host("c/Mixed Case") + " on this host: Is a directory"},
        {"D:\\KELMO.TBL", "D:\\KELMO.TBL is on drive D:, which stands for no host directory"},
        {"Q:\\KELMO.TBL", "Q:\\KELMO.TBL is on drive Q:, which stands for no host directory"},
    };
    for (const Case& c : cases) {
        for (IoMode mode : {IoMode::Unchecked, IoMode::Checked})
            EXPECT_EQ(LineAfterFailedOpen(c.path, mode), "kelmopad: " + c.line + "\n") << c.path;
    }
}

TEST_F(PathFailure, OnlyAPathThatFailedIsExplained)
{
    TextFile file;
    OpenText(file, "C:\\WORK\\MISSING.TBL", IoMode::Unchecked);
    ASSERT_NE(TakeIoError(), 0);
    // The failure on record is for MISSING.TBL, so ending on OTHER.TBL must print nothing,
    // although the status is still 1.
    EXPECT_EQ(EndStatus([] { ExitOnPath("C:\\WORK\\OTHER.TBL", 1); }), 1);
    EXPECT_EQ(TakeStandardError(), "");
    // A stop that is no operation on a path says nothing of the earlier one.
    EXPECT_EQ(EndStatus([] { StopOnIoError(ErrHeapOverflow, Site::current()); }), ErrHeapOverflow);
    EXPECT_EQ(TakeStandardError(), "");
    EXPECT_EQ(EndStatus([] { ExitProgram(1); }), 1);
    EXPECT_EQ(TakeStandardError(), "");
}

TEST_F(PathFailure, ABatchFileThatCannotBeCreatedIsExplainedAtItsStop)
{
    TextFile batch;
    // No ExitOnPath here: CreateText ends the run itself, and the explanation must already be
    // written by then.
    EXPECT_EQ(EndStatus([&] { CreateText(batch, "C:\\NOWHERE\\HATCH.BAT"); }), ErrPathNotFound);
    EXPECT_EQ(TakeStandardError(), "kelmopad: C:\\NOWHERE\\HATCH.BAT is " + Host("c/NOWHERE/HATCH.BAT") +
                                       " on this host: No such file or directory\n");
}

TEST(PathFailureWithoutMap, SaysThatTheHostRootIsADrive)
{
    TempHostDir tree;
    tree.MakeDir("work");
    ResetScriptedConsole();
    // The variable must be gone before StartDosServices runs, or an inherited map would decide
    // what C: is.
    unsetenv("KELMOPAD_DRIVES");
    std::filesystem::current_path(tree.root / "work");
    StartDosServices();
    TextFile file;
    EXPECT_EQ(EndStatus([&] {
        OpenText(file, "KELMOPAD.CTL", IoMode::Unchecked);
        (void)TakeIoError();
        ExitOnPath("KELMOPAD.CTL", 1);
    }), 1);
    EXPECT_EQ(TakeStandardError(), "kelmopad: KELMOPAD.CTL is " + tree.Host("work/KELMOPAD.CTL") +
                                       " on this host: No such file or directory"
                                       " (KELMOPAD_DRIVES is not set, so C: is /)\n");
}

} // namespace
