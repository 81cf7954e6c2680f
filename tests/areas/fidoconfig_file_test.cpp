/*
 * Runs the fidoconfig lookup, the area picker and the file reader beneath them against real files
 * on a temporary drive. FidoNode lays out a working configuration; a test uses it as it is or
 * overwrites one of its files to get the case it needs. Lookup and PickFrom wrap the two entry
 * points, the picker being driven by keys scripted beforehand. The later tests feed it loops, deep
 * nesting, a FIFO, endless lines, random bytes and a pending cancel, and check that reading still
 * ends with a clear outcome and leaves no descriptor open.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "area_table_fixture.h"
#include "areas/area_lookup.h"
#include "areas/area_picker.h"
#include "areas/fidoconfig_file.h"
#include "platform/console/key_codes.h"
#include "support/end_status.h"
#include "ui/screen.h"

namespace {

// A node's fidoconfig as sysops write it: the file areas split out into an
// included file, inside the ticker's branch, with defaults, a passthrough
// area, a comment inside quotes, continued lines and options the reader
// does not know.
struct FidoNode : AreaTableDrive {
    // The base gets an empty area table, as these tests read fidoconfigs only; it also resets the
    // scripted console, so no keys of an earlier test are left over.
    FidoNode() : AreaTableDrive("")
    {
        MakeDir("FIDO/PUB/MYFILES");
        MakeDir("FIDO/PUB/LongNameFiles");
        MakeDir("FIDO/PASS");
        // PassFileAreaDir stands after the include on purpose: the passthrough area PT is read
        // before its directory is known.
        WriteFile("FIDO/config",
                  "# fidoconfig of the node\n"
                  "Address 2:5020/1\n"
                  "Link Uplink\n"
                  "Aka 2:5020/2\n"
                  "set fido=" + Host("FIDO") + "\n"
                  "include [fido]/fileareas\n"
                  "PassFileAreaDir [fido]/PASS/ # where passthrough files wait\n");
        WriteFile("FIDO/fileareas",
                  "if [module]==htick\r\n"
                  "  FileAreaDefaults -lw 100 -g Z 2:5020/2\r\n"
                  "  FileArea MY.FILES [fido]/PUB/MYFILES/ 2:5020/3 -h -nosuch \\\r\n"
                  "           -p 30 2:5020/4 -w -d \"Files # of the node\"\r\n"
                  "  FileArea LONG [fido]/PUB/LongNameFiles 2:5020/3\r\n"
                  "  FileArea PT Passthrough -d \"Passed on\"\r\n"
                  "  FileArea A.NAME.OF.TWENTY-FIVE [fido]/PUB/MYFILES\r\n"
                  "else\r\n"
                  "  FileArea HPT.ONLY /nowhere\r\n"
                  "endif\r\n");
    }
};

// Goes through AreaFields in its own order and leaves empty fields out, so one comparison also
// proves that no other field was filled. A record that was not found gives "".
std::string Describe(const AreaRecord& record)
{
    std::string text;
    for (const AreaField& known : AreaFields)
        if (!(record.*known.field).Empty())
            text += (text.empty() ? "" : " | ") + std::string(known.keyword) + "=" + (record.*known.field).Str();
    return text;
}

// Gives the record as the lookup left it, blank when the name was not found. The outcome is handed
// out only where a test asks for it.
AreaRecord Lookup(const ShortText& config, const ShortText& name, TableOutcome* outcome = nullptr)
{
    AreaRecord record;
    const TableOutcome read = LookupArea(name, record, config, TableFormat::Fidoconfig);
    if (outcome != nullptr)
        *outcome = read;
    return record;
}

TEST(FidoconfigLookup, GivesTheRecordOfTheFileArea)
{
    FidoNode node;
    const ShortText config(node.Host("FIDO/config"));
    // The link 2:5020/2 and group Z come from FileAreaDefaults, the default link standing before
    // the area's own. The description "Files # of the node" ends at the # even inside its quotes,
    // and what is left is put in upper case: FILES.
    EXPECT_EQ(Describe(Lookup(config, "MY.FILES")),
              "PATH=C:\\FIDO\\PUB\\MYFILES | AREA=MY.FILES | DOWNLINKS=2:5020/2 2:5020/3 2:5020/4 | GROUP=Z | "
              "COMMENT=FILES");
    // The directory is named by its DOS names, as the DOS form writes it.
    EXPECT_EQ(Describe(Lookup(config, "LONG")),
              "PATH=C:\\FIDO\\PUB\\LONGNA~1 | AREA=LONG | DOWNLINKS=2:5020/2 2:5020/3 | GROUP=Z");
    EXPECT_EQ(Describe(Lookup(config, "PT")),
              "PATH=C:\\FIDO\\PASS | AREA=PT | DOWNLINKS=2:5020/2 | GROUP=Z | COMMENT=PASSED ON | FLAGS=PASSTHROUGH");
    // The tag stands in the else branch, which is skipped because [module] is htick.
    EXPECT_EQ(Describe(Lookup(config, "HPT.ONLY")), "");
    // Tags are compared with their case, though keywords are not.
    EXPECT_EQ(Describe(Lookup(config, "my.files")), "");
    // The file is named by a DOS path as well.
    EXPECT_EQ(Lookup("C:\\FIDO\\CONFIG", "MY.FILES").Path, "C:\\FIDO\\PUB\\MYFILES");
    // Looking up must not print anything, whether the name was found or not.
    EXPECT_EQ(TakeStandardOutput(), "");
}

// [configdir] is the host directory of the file read first, however it was
// named; "." and ".." of a directory are taken as they stand.
TEST(FidoconfigLookup, ConfigDirAndDotsOfADirectory)
{
    FidoNode node;
    // PUB follows [configdir] without a slash, so the value has to end in one. NOWHERE does not
    // exist: "NOWHERE/.." has to cancel out in the text, as the file system would refuse it.
    node.WriteFile("FIDO/config", "FileArea UP [configdir]PUB/./NOWHERE/../MYFILES/ 2:5020/9\n");
    for (const ShortText& config : {ShortText("C:\\FIDO\\CONFIG"), ShortText(node.Host("FIDO/config"))})
        EXPECT_EQ(Lookup(config, "UP").Path, "C:\\FIDO\\PUB\\MYFILES") << config.Str();
}

TEST(FidoconfigLookup, APassthroughAreaWithoutPassFileAreaDirHasNoPath)
{
    FidoNode node;
    node.WriteFile("FIDO/config", "FileArea PT passthrough 2:5020/9\n");
    EXPECT_EQ(Describe(Lookup(ShortText(node.Host("FIDO/config")), "PT")),
              "AREA=PT | DOWNLINKS=2:5020/9 | FLAGS=PASSTHROUGH");
}

TEST(FidoconfigLookup, ADirectoryOutsideTheDrivesStaysAHostPath)
{
    FidoNode node;
    // C: now begins at FIDO/PUB, which leaves FIDO/PASS without a DOS name; the record then keeps
    // the host path.
    node.Start("C=" + node.Host("FIDO/PUB"), "FIDO/PUB");
    node.WriteFile("FIDO/PUB/config", "FileArea OUT " + node.Host("FIDO/PASS") + " 2:5020/9\n");
    EXPECT_EQ(Lookup(ShortText(node.Host("FIDO/PUB/config")), "OUT").Path, ShortText(node.Host("FIDO/PASS")));
}

TEST(FidoconfigFile, HandsOnEachFileAreaLineWithWhereItStands)
{
    FidoNode node;
    FidoconfigState state;
    std::vector<std::string> seen;
    const TableOutcome outcome =
        ReadFileAreas(ShortText(node.Host("FIDO/config")), state, [&](FidoconfigState& now, const Statement& line, std::string&) {
            // The tag, file name and line number are copied into a string at once, since the state
            // moves on with the next line.
            seen.push_back(std::string(FileAreaTagOf(now, line)) + "@" + std::string(now.fileName) + ":" +
                           std::to_string(now.lineNumber));
            // True asks for the next line, so all four areas are seen.
            return true;
        });
    EXPECT_EQ(outcome.status, TableStatus::Read);
    const std::string areas = node.Host("FIDO") + "/fileareas";
    EXPECT_EQ(seen, (std::vector<std::string>{"MY.FILES@" + areas + ":3", "LONG@" + areas + ":5",
                                              "PT@" + areas + ":6", "A.NAME.OF.TWENTY-FIVE@" + areas + ":7"}));
    // The state outlives the reading and holds the directory with [fido] replaced and the comment
    // and closing slash gone.
    EXPECT_EQ(state.passFileAreaDir, node.Host("FIDO/PASS"));
}

struct Listed {
    TableOutcome outcome;
    std::string echoName;
};

Listed PickFrom(const ShortText& config, std::initializer_list<KeyCode> keys)
{
    // The keys have to be waiting before PickArea runs, as it takes them while it is open.
    ScriptKeys(keys);
    // A name typed before shows that Esc empties the field rather than leaving it alone.
    ShortText echoName = "TYPED";
    Listed listed;
    listed.outcome = PickArea(echoName, config, TableFormat::Fidoconfig);
    listed.echoName = echoName.Str();
    return listed;
}

TEST(FidoconfigPicker, ListsTheTagsInTheOrderRead)
{
    FidoNode node;
    const ShortText config(node.Host("FIDO/config"));
    EXPECT_EQ(PickFrom(config, {KeyEnter}).echoName, "MY.FILES");
    EXPECT_EQ(PickFrom(config, {KeyDown, KeyDown, KeyEnter}).echoName, "PT");
    // A tag longer than a row comes whole.
    EXPECT_EQ(PickFrom(config, {KeyEnd, KeyEnter}).echoName, "A.NAME.OF.TWENTY-FIVE");
    EXPECT_EQ(PickFrom(config, {KeyEsc}).echoName, "");
}

struct Unreadable {
    const char* name;
    const char* config;
    std::int64_t line;
    const char* why;
};
const Unreadable kUnreadable[] = {
    {"no path", "# areas\nFileArea MY.FILES\n", 2, "A pathname is missing"},
    {"continued line named by its first line", "\nFileArea X /x \\\n 2:5020/1\nif [module] \\\n  \n", 4,
     "Bad if expression"},
    {"include that is missing", "include /nonexistent/kelmo/fileareas\n", 1,
     "Can`t open include file /nonexistent/kelmo/fileareas"},
    {"misplaced endif", "FileArea A /a\nendif\n", 2, "Misplaced endif"},
};

TEST(FidoconfigLookup, SaysWhichLineOfWhichFileCannotBeRead)
{
    for (const Unreadable& c : kUnreadable) {
        FidoNode node;
        node.WriteFile("FIDO/config", c.config);
        TableOutcome outcome;
        // In the first case the name has to be that of the faulty line: for any other name the
        // lookup would not look at its path.
        Lookup(ShortText(node.Host("FIDO/config")), "MY.FILES", &outcome);
        EXPECT_EQ(outcome.status, TableStatus::LineUnreadable) << c.name;
        EXPECT_EQ(outcome.file, node.Host("FIDO/config")) << c.name;
        EXPECT_EQ(outcome.lineNumber, c.line) << c.name;
        EXPECT_EQ(outcome.why, c.why) << c.name;
    }
}

TEST(FidoconfigLookup, AnIncludedFileIsNamedAsItWasIncluded)
{
    FidoNode node;
    // The two blank lines count, so the faulty line is the third of the included file, not a
    // position in config.
    node.WriteFile("FIDO/fileareas", "\n\nFileArea BROKEN\n");
    TableOutcome outcome;
    Lookup(ShortText(node.Host("FIDO/config")), "BROKEN", &outcome);
    EXPECT_EQ(outcome.status, TableStatus::LineUnreadable);
    EXPECT_EQ(outcome.file, node.Host("FIDO") + "/fileareas");
    EXPECT_EQ(outcome.lineNumber, 3);
    // The lookup reads the whole line of the echo asked for only, the picker
    // the tags only: the line gives one.
    EXPECT_EQ(PickFrom(ShortText(node.Host("FIDO/config")), {KeyEnter}).echoName, "BROKEN");
}

TEST(FidoconfigHostile, AnIncludeLoopIsRefused)
{
    FidoNode node;
    node.WriteFile("FIDO/a", "FileArea A /a\ninclude " + node.Host("FIDO/b") + "\n");
    // The way back to a is spelled differently from the name it was first read by, so comparing
    // names would not find the loop.
    node.WriteFile("FIDO/b", "include " + node.Host("FIDO/../FIDO/a") + "\n");
    TableOutcome outcome;
    // No area is called NONE, so the lookup cannot stop early and has to follow the includes. The
    // fault belongs to b, which holds the include that closes the loop.
    Lookup(ShortText(node.Host("FIDO/a")), "NONE", &outcome);
    EXPECT_EQ(outcome.status, TableStatus::LineUnreadable);
    EXPECT_EQ(outcome.file, node.Host("FIDO/b"));
    EXPECT_EQ(outcome.why, "Include loop: " + node.Host("FIDO/../FIDO/a") + " is read already");
    // A link to the file itself is the same file.
    ASSERT_EQ(symlink(node.Host("FIDO/self").c_str(), node.Host("FIDO/link").c_str()), 0);
    // The link was made before its target, which symlink allows; it leads somewhere only once self
    // is written.
    node.WriteFile("FIDO/self", "include " + node.Host("FIDO/link") + "\n");
    EXPECT_EQ(PickFrom(ShortText(node.Host("FIDO/self")), {KeyEnter}).outcome.why,
              "Include loop: " + node.Host("FIDO/link") + " is read already");
}

TEST(FidoconfigHostile, ADeepChainOfIncludesEnds)
{
    FidoNode node;
    // The last file written includes one that does not exist. The expected message is the one
    // about depth, so the limit has to be met before that file is missed.
    for (std::size_t i = 0; i <= DeepestInclude; ++i)
        node.WriteFile("FIDO/deep" + std::to_string(i), "include " + node.Host("FIDO/deep" + std::to_string(i + 1)) + "\n");
    TableOutcome outcome;
    Lookup(ShortText(node.Host("FIDO/deep0")), "NONE", &outcome);
    EXPECT_EQ(outcome.why, "Includes nested deeper than 64 files");
}

TEST(FidoconfigHostile, AFifoIsNoFileToRead)
{
    FidoNode node;
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. The test
    // would hang if the reader opened it like a plain file, both as the file named and as an
    // include.
    ASSERT_EQ(mkfifo(node.Host("FIDO/fifo").c_str(), 0600), 0);
    TableOutcome outcome;
    Lookup(ShortText(node.Host("FIDO/fifo")), "NONE", &outcome);
    EXPECT_EQ(outcome.status, TableStatus::NotOpened);
    node.WriteFile("FIDO/config", "include " + node.Host("FIDO/fifo") + "\n");
    Lookup(ShortText(node.Host("FIDO/config")), "NONE", &outcome);
    EXPECT_EQ(outcome.why, "Can`t open include file " + node.Host("FIDO/fifo"));
}

TEST(FidoconfigHostile, AnEndlessLineIsToldWithoutReadingItThrough)
{
    FidoNode node;
    {
        // ftruncate gives the file its size without writing the data, so the 2 GiB cost next to
        // nothing on file systems with sparse files.
        const int fd = open(node.Host("FIDO/sparse").c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, 2LL << 30), 0);   // 2 GiB of zero bytes, no line end
        close(fd);
    }
    node.WriteFile("FIDO/long", "FileArea A /a\n# " + std::string(1 << 20, 'x') + "\nFileArea B /b\n");
    for (const char* file : {"FIDO/sparse", "FIDO/long"}) {
        TableOutcome outcome;
        Lookup(ShortText(node.Host(file)), "B", &outcome);
        EXPECT_EQ(outcome.why, "Line longer than 65536 characters") << file;
        EXPECT_EQ(outcome.lineNumber, std::string(file) == "FIDO/long" ? 2 : 1) << file;
    }
    // Lines up to the limit are read whole, whatever the 255-character cut of the area table.
    node.WriteFile("FIDO/wide", "FileArea W /w -d \"" + std::string(300, 'd') + "\" 2:5020/1\n");
    // The link stands behind the 300-character description, so finding it proves that the line was
    // not cut at 255.
    EXPECT_EQ(Lookup(ShortText(node.Host("FIDO/wide")), "W").Downlinks, "2:5020/1");
}

TEST(FidoconfigHostile, BinaryBytesGiveRecordsOrAnError)
{
    FidoNode node;
    std::string bytes;
    // A fixed seed gives the same bytes in each run, so a failure can be repeated. The unsigned
    // product wraps around by definition, and the top byte of each step is taken.
    std::uint32_t seed = 27;
    for (int i = 0; i < (1 << 20); ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 24);
    }
    node.WriteFile("FIDO/binary", bytes);
    // The bytes are met at the start, after an area of the name looked for, and inside an if that
    // config itself never closes.
    for (const std::string& prefix : {std::string(), std::string("FileArea X /x\n"), std::string("if 1==1\n")}) {
        node.WriteFile("FIDO/config", prefix + "include " + node.Host("FIDO/binary") + "\nFileArea X /x\n");
        TableOutcome outcome;
        Lookup(ShortText(node.Host("FIDO/config")), "X", &outcome);
        // Which of the two comes out depends on the bytes; what counts is that the lookup returns
        // with one of them. The picker after it is run only to see that it ends.
        EXPECT_TRUE(outcome.status == TableStatus::Read || outcome.status == TableStatus::LineUnreadable);
        PickFrom(ShortText(node.Host("FIDO/config")), {KeyEsc});
    }
}

TEST(FidoconfigHostile, APendingCancelIsAnsweredDuringALongRead)
{
    FidoNode node;
    std::string many;
    // The file is long enough for the reader to look for a cancel on its way; a short one might be
    // through before it does.
    for (int i = 0; i < 20000; ++i)
        many += "FileArea AREA" + std::to_string(i) + " /srv/a" + std::to_string(i) + " 2:5020/1\n";
    node.WriteFile("FIDO/fileareas", many);
    ScriptCancel();
    // The cancel ends the program with status 1 from within the read. It is scripted anew for the
    // picker, so each entry point is tested with one pending.
    EXPECT_EQ(EndStatus([&] { Lookup(ShortText(node.Host("FIDO/config")), "NONE"); }), 1);
    ScriptCancel();
    EXPECT_EQ(EndStatus([&] { PickFrom(ShortText(node.Host("FIDO/config")), {KeyEsc}); }), 1);
}

TEST(FidoconfigLookup, LeavesNoFileOpen)
{
    FidoNode node;
    const ShortText config(node.Host("FIDO/config"));
    const int before = OpenDescriptors();
    for (int i = 0; i < 10; ++i) {
        // NONE makes the lookup read to the end, while PT is found on the way, so both ways out
        // are covered ten times between them with the picker.
        Lookup(config, i % 2 ? "PT" : "NONE");
        PickFrom(config, {KeyEsc});
    }
    // Now the fault lies in the included file, so reading breaks off while config is still being
    // worked through; both files have to be closed then too.
    node.WriteFile("FIDO/fileareas", "FileArea\n");
    Lookup(config, "NONE");
    EXPECT_EQ(OpenDescriptors(), before);
}

} // namespace
