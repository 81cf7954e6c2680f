#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "area_table_fixture.h"
#include "areas/area_walk.h"

namespace {

// Each record given as "LINE/AREALINE AREA PATH".
std::vector<std::string> Walked(const char* table)
{
    AreaTableDrive drive(table);
    std::vector<std::string> walked;
    const TableOutcome outcome = WalkAreaList(TablePath, [&](const ListedArea& listed) {
        EXPECT_EQ(listed.file, TablePath);
        walked.push_back(std::to_string(listed.line) + "/" + std::to_string(listed.areaLine) + " " +
                         listed.record.Area.Str() + " " + listed.record.Path.Str());
    });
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
    AreaTableDrive drive("");
    bool visited = false;
    EXPECT_EQ(WalkAreaList("C:\\NONE.TBL", [&](const ListedArea&) { visited = true; }).status,
              TableStatus::NotOpened);
    EXPECT_FALSE(visited);
}

} // namespace
