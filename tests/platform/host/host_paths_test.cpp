// The one walk of a DOS path through the host directories, by each rule.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/directories.h"
#include "platform/dos/errors.h"
#include "platform/dos_rules/error_numbers.h"
#include "platform/host/host_drives.h"
#include "platform/host/host_paths.h"
#include "support/temp_drive.h"

namespace {

// Every relative path in the tests on this fixture starts from C:\UPLOAD, which holds one plain
// file; the root beside it holds a long name, a directory with a device's name and a link.
class DosPathWalks : public ::testing::Test {
protected:
    TempDrive drive;

    void SetUp() override
    {
        drive.WriteFile("UPLOAD/tools.zip", "tools");
        drive.MakeDir("Long Name");
        drive.MakeDir("CON");
        // The link leads out of the drive's tree, so one name can tell the rules apart: DosFaults
        // takes it and reports OutsideDrives, StopWithError takes it without a fault.
        std::filesystem::create_symlink("/etc", drive.Host("HOSTETC"));
        ChangeDir("C:\\UPLOAD");
        // If ChangeDir failed, the relative rows would start somewhere else and fail for the wrong
        // reason, so the set-up ends here.
        ASSERT_EQ(TakeIoError(), 0);
    }
};

struct WalkCase {
    const char* path;
    WalkRule rule;
    // Counts components of the path, not steps reached: LONG NAME, .. and UPLOAD make 3, though
    // only one step is left.
    std::size_t taken;
    int error;
    NameFault fault;
    const char* reached;   // the steps as a DOS path
};

// Most paths come back under several rules, and the rule alone changes the outcome. For
// TOOLS.ZIP\X, StopWithError takes 0 components and StopQuietly 1, yet both reach TOOLS.ZIP, so
// taken can't be worked out from reached. GoOnAsText adds the rest as upper-case text without an
// error, and there a .. at the root counts as taken but adds no step.
const WalkCase kWalks[] = {
    {"C:\\LONG NAME\\..\\UPLOAD", WalkRule::StopWithError, 3, 0, NameFault::None, "C:\\UPLOAD"},
    {"..\\long name", WalkRule::StopWithError, 2, 0, NameFault::None, "C:\\LONGNA~1"},
    {"TOOLS.ZIP\\X", WalkRule::StopWithError, 0, ErrPathNotFound, NameFault::NotFound, "C:\\UPLOAD\\TOOLS.ZIP"},
    {"TOOLS.ZIP\\X", WalkRule::StopQuietly, 1, ErrPathNotFound, NameFault::NotFound, "C:\\UPLOAD\\TOOLS.ZIP"},
    {"TOOLS.ZIP\\x", WalkRule::GoOnAsText, 2, 0, NameFault::None, "C:\\UPLOAD\\TOOLS.ZIP\\X"},
    {"C:\\CON\\X", WalkRule::DosFaults, 0, ErrPathNotFound, NameFault::Device, "C:\\"},
    {"C:\\CON\\X", WalkRule::ShellFaults, 1, ErrPathNotFound, NameFault::NotFound, "C:\\CON"},
    {"C:\\CON\\X", WalkRule::StopWithError, 1, ErrPathNotFound, NameFault::NotFound, "C:\\CON"},
    {"C:\\..\\X", WalkRule::StopWithError, 0, ErrPathNotFound, NameFault::NotFound, "C:\\"},
    {"C:\\..\\X", WalkRule::StopQuietly, 0, ErrPathNotFound, NameFault::NotFound, "C:\\"},
    {"C:\\..\\x", WalkRule::GoOnAsText, 2, 0, NameFault::None, "C:\\X"},
    {"C:\\HOSTETC", WalkRule::DosFaults, 1, 0, NameFault::OutsideDrives, "C:\\HOSTETC"},
    {"C:\\HOSTETC", WalkRule::StopWithError, 1, 0, NameFault::None, "C:\\HOSTETC"},
    {"Q:\\X", WalkRule::StopWithError, 0, ErrInvalidDrive, NameFault::Invalid, "Q:\\"},
    {"Q:\\X", WalkRule::GoOnAsText, 1, 0, NameFault::None, "Q:\\X"},
};

TEST_F(DosPathWalks, EachRuleStopsWhereItsCallersNeed)
{
    for (const WalkCase& c : kWalks) {
        const DosPath path = ParseDosPath(c.path);
        const DosPathWalk walk = WalkDosPath(path, path.components.size(), c.rule);
        const std::string label = std::string(c.path) + " rule " + std::to_string(static_cast<int>(c.rule));
        EXPECT_EQ(walk.taken, c.taken) << label;
        EXPECT_EQ(walk.error, c.error) << label;
        EXPECT_EQ(walk.fault, c.fault) << label;
        EXPECT_EQ(DosPathOfSteps(walk.drive, walk.steps), c.reached) << label;
    }
}

// The fault rules ask again of the names that led to the current
// directory; the DOS services go on from where the system went.
TEST_F(DosPathWalks, TheFaultRulesWalkTheCurrentDirectoryAfresh)
{
    // The host directory moves without the services being told, so their current directory still
    // reads C:\UPLOAD while that name no longer exists on the host.
    std::filesystem::rename(drive.Host("UPLOAD"), drive.Host("MOVED"));
    const DosPath here = ParseDosPath(".");
    const DosPathWalk services = WalkDosPath(here, here.components.size(), WalkRule::StopWithError);
    EXPECT_EQ(services.error, 0);
    EXPECT_EQ(DosPathOfSteps(services.drive, services.steps), "C:\\UPLOAD");
    const DosPathWalk check = WalkDosPath(here, here.components.size(), WalkRule::DosFaults);
    EXPECT_EQ(check.fault, NameFault::NotFound);
    // The fault lies in the steps of the current directory, before the path's own components, so
    // none of them counts as taken.
    EXPECT_EQ(check.taken, 0u);
}

TEST(DosPathPrefix, NamesItsDriveOrLeavesTheCurrentOne)
{
    TempDrive drive;
    // A drive without a separator after the colon stays relative, and the closing separator sets a
    // flag instead of adding an empty component.
    const DosPath named = ParseDosPath("q:x\\y\\");
    EXPECT_TRUE(named.namesDrive);
    EXPECT_EQ(named.drive, DriveOfLetter('Q'));
    EXPECT_FALSE(named.absolute);
    EXPECT_TRUE(named.endsInSeparator);
    EXPECT_EQ(named.components, (std::vector<std::string>{"x", "y"}));
    // The colon alone makes a drive prefix; a character that is no letter gives drive 0.
    const DosPath noLetter = ParseDosPath("1:\\x");
    EXPECT_TRUE(noLetter.namesDrive);
    EXPECT_EQ(noLetter.drive, 0);
    // Both slashes separate, and a doubled one adds no empty component.
    const DosPath plain = ParseDosPath("/a//b");
    EXPECT_FALSE(plain.namesDrive);
    EXPECT_EQ(plain.drive, CurrentDrive());
    EXPECT_TRUE(plain.absolute);
    EXPECT_EQ(plain.components, (std::vector<std::string>{"a", "b"}));
}

} // namespace
