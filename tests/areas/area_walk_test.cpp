/*
 * Checks WalkAreaList over both table formats by turning each visit into one string and comparing
 * the whole list, so that order, line numbers and contents are checked together. Area tables go
 * through Walked, which puts the text on a temporary drive and walks it from there. Fidoconfigs go
 * through WalkFidoconfig, whose two callbacks add to the same list, so a line that cannot be read
 * shows up between the areas around it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "area_table_fixture.h"
#include "support/temp_drive.h"
#include "areas/area_walk.h"

namespace {

// Each record given as "LINE/AREALINE AREA PATH".
std::vector<std::string> Walked(const char* table)
{
    // The drive has to stand before the walk and outlive it, as TablePath is a DOS path on its C:.
    AreaTableDrive drive(table);
    std::vector<std::string> walked;
    const TableOutcome outcome = WalkAreaList(TablePath, TableFormat::Kelmo, [&](const ListedArea& listed) {
        EXPECT_EQ(listed.file, TablePath);
        walked.push_back(std::to_string(listed.line) + "/" + std::to_string(listed.areaLine) + " " +
                         listed.record.Area.Str() + " " + listed.record.Path.Str());
    }, {});
    EXPECT_EQ(outcome.status, TableStatus::Read);
    return walked;
}

struct WalkCase {
    const char* name;
    const char* table;
    std::vector<std::string> records;
};

const WalkCase kWalks[] = {
    {"records in order, lines counted with comments and blanks",
     "; table\r\n\r\nPATH C:\\A\r\narea a.b\r\n\r\nPath c:\\b\r\n  ; note\r\nAREA B\r\n",
     {"3/4 A.B C:\\A", "6/8 B C:\\B"}},
    {"fields before the first PATH line make a record without one",
     "AREA LOST\r\nDOWNLINKS 1:1/1\r\nPATH C:\\A\r\nAREA A\r\n", {"1/1 LOST ", "3/4 A C:\\A"}},
    {"a record without AREA, and the last one at the end", "PATH C:\\A\r\nCOMMENT x\r\nPATH C:\\B\r\nAREA B\r\n",
     {"1/0  C:\\A", "3/4 B C:\\B"}},
    {"the last AREA of a record counts, as for the lookup", "PATH C:\\A\r\nAREA ONE\r\nAREA TWO\r\n",
     {"1/3 TWO C:\\A"}},
    {"other keywords and ;-lines start nothing", ";PATH C:\\OLD\r\nPATHS C:\\X\r\nPATH C:\\A\r\nAREA A\r\n",
     {"3/4 A C:\\A"}},
    {"an empty table", "", {}},
};

TEST(AreaWalk, GivesEachRecordWithItsLines)
{
    for (const WalkCase& c : kWalks)
        EXPECT_EQ(Walked(c.table), c.records) << c.name;
}

TEST(AreaWalk, SaysWhenTheTableCannotBeOpened)
{
    // The drive does hold an empty KELMO.TBL; the walk asks for another name, so NotOpened is told
    // apart from an empty table, which gives Read.
    AreaTableDrive drive("");
    bool visited = false;
    for (const TableFormat format : {TableFormat::Kelmo, TableFormat::Fidoconfig})
        EXPECT_EQ(WalkAreaList("C:\\NONE.TBL", format, [&](const ListedArea&) { visited = true; }, {}).status,
                  TableStatus::NotOpened);
    EXPECT_FALSE(visited);
}

// A fidoconfig walked: each FileArea line as "FILE(LINE) AREA PATH | HOSTDIR",
// a line that cannot be read as "FILE(LINE) ! WHY", in the order given.
struct FidoWalk {
    std::vector<std::string> walked;
    TableOutcome outcome;
};

FidoWalk WalkFidoconfig(const TempDrive& drive)
{
    FidoWalk walk;
    // Cutting off the drive's host directory leaves short names such as "areas(3)", so the
    // expected lists need not know where the drive lies. A file elsewhere keeps its full name.
    const std::string root = drive.Host("");
    const auto place = [&](std::string file, std::int64_t line) {
        if (file.compare(0, root.size(), root) == 0)
            file = file.substr(root.size());
        return file + "(" + std::to_string(line) + ")";
    };
    walk.outcome = WalkAreaList(
        ShortText(drive.Host("config")), TableFormat::Fidoconfig,
        [&](const ListedArea& listed) {
            // A FileArea is one logical line, so unlike a PATH record it has a single line number
            // for both.
            EXPECT_EQ(listed.line, listed.areaLine);
            const std::string at = place(listed.file.Str(), listed.line);
            // An area whose line fails still comes to this callback, with the reason in unreadable
            // and as much of the tag as was read. Without a tag two blanks remain, as in "areas(4)
            // ! ...".
            walk.walked.push_back(listed.unreadable.empty()
                                      ? at + " " + listed.record.Area.Str() + " " + listed.record.Path.Str() +
                                            " | " + listed.record.HostDir
                                      : at + " " + listed.record.Area.Str() + " ! " + listed.unreadable);
        },
        [&](const TableOutcome& unreadable) {
            // Lines that are no FileArea, such as a failed include or a stray endif, come here.
            walk.walked.push_back(place(unreadable.file, unreadable.lineNumber) + " ! " + unreadable.why);
        });
    return walk;
}

TEST(AreaWalk, GivesEachFileAreaWithItsFileAndLineAndGoesOnPastWhatCannotBeRead)
{
    TempDrive drive;
    drive.MakeDir("pub/Files");
    drive.MakeDir("pass");
    const std::string pub = drive.Host("pub");
    drive.WriteFile("config", "FileArea EARLY Passthrough 1:1/1\n"
                              "include " + drive.Host("areas") + "\n"
                              "include " + drive.Host("none") + "\n"
                              "endif\n"
                              "PassFileAreaDir " + drive.Host("pass") + "\n"
                              "FileArea LATE passthrough\n");
    drive.WriteFile("areas", "FileArea ONE " + pub + "/Files 1:1/1 \\\n"
                             "   -d \"one\"\n"
                             "FileArea NOPATH -g A\n"
                             "FileArea\n");
    const FidoWalk walk = WalkFidoconfig(drive);
    // Four lines failed, yet the walk as a whole counts as read.
    EXPECT_EQ(walk.outcome.status, TableStatus::Read);
    // The passthrough area read first takes the PassFileAreaDir set after
    // it, as the lookup gives it, and the areas read meanwhile keep their order.
    EXPECT_EQ(walk.walked, (std::vector<std::string>{
                               "config(1) EARLY C:\\PASS | " + drive.Host("pass"),
                               "areas(1) ONE C:\\PUB\\FILES | " + pub + "/Files",
                               "areas(3) NOPATH ! A pathname is missing",
                               "areas(4)  ! An areaname after FileArea is missing",
                               "config(3) ! Can`t open include file " + drive.Host("none"),
                               "config(4) ! Misplaced endif",
                               "config(6) LATE C:\\PASS | " + drive.Host("pass"),
                           }));
}

TEST(AreaWalk, StopsAtAFidoconfigLineThatCannotBeReadThrough)
{
    TempDrive drive;
    drive.MakeDir("pub");
    drive.WriteFile("config", "FileArea ONE " + drive.Host("pub") + "\n" + std::string(70000, 'x') +
                                  "\nFileArea TWO " + drive.Host("pub") + "\n");
    const FidoWalk walk = WalkFidoconfig(drive);
    EXPECT_EQ(walk.outcome.status, TableStatus::LineUnreadable);
    EXPECT_EQ(walk.outcome.lineNumber, 2);
    EXPECT_EQ(walk.walked, (std::vector<std::string>{"config(1) ONE C:\\PUB | " + drive.Host("pub")}));
}

} // namespace
