/*
 * Checks the fidoconfig grammar by itself, on lines held in memory, without opening a file.
 * ReadLines starts a state, passes it each line through ReadStatement and turns the FileArea
 * statements into areas with ParseFileArea. The state carries variables, conditions, defaults and
 * the comment character from line to line, so the order of the lines in a test is part of the
 * case. Most tests first check that no line failed and then compare the areas field by field.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "areas/fidoconfig_syntax.h"

namespace {

// What one run of lines gave: the areas that could be parsed, the paths of the includes, which are
// noted but not followed, and the state after the last line.
struct Read {
    std::vector<FileAreaLine> areas;
    std::vector<std::string> includes;
    std::string why;   // of the first line that cannot be read
    FidoconfigState state;
};

// Feeds the logical lines one by one, as the file reader does.
Read ReadLines(std::initializer_list<std::string_view> lines)
{
    Read read;
    // The name only fixes [configdir], which becomes /etc/fido/; no such file has to exist.
    read.state = StartFidoconfig("/etc/fido/config");
    for (std::string_view line : lines) {
        const Statement statement = ReadStatement(read.state, line);
        if (statement.kind == StatementKind::Include)
            read.includes.emplace_back(statement.words);
        // Later faults are dropped, so a test sees the cause and not what follows from it.
        if (statement.kind == StatementKind::Unreadable && read.why.empty())
            read.why = statement.why;
        if (statement.kind != StatementKind::FileArea)
            continue;
        FileAreaLine area;
        std::string why;
        // Defaults and variables are taken as they stand at this line, so a later FileAreaDefaults
        // or set does not reach back to it.
        if (ParseFileArea(read.state.defaults, ExpandedWords(read.state, statement), area, why))
            read.areas.push_back(area);
        else if (read.why.empty())
            read.why = why;
    }
    return read;
}

TEST(FidoconfigSyntax, ReadsTheFileAreaLinesOfRealConfigs)
{
    const Read read = ReadLines({
        "FileArea NODEDIFF /home/ftp/pub/nodediff 2:5080/80 -lw 100 -g official -d \"Nodediffs\" -p 60",
        "filearea Photoes /var/spool/fido/fileecho/Photoes/ 2:50/1 -d \"Sysop photoes\"",
        "FileArea husky /var/spool/fido/fileareas/husky -a 2:5097/31 -p 28 -g Z -d \"HUSKY fileecho\" "
        "2:5097/64 2:5097/303",
        "\tFILEAREA  \"QUOTED\"\t/srv/q  2:5020/1 -r -def 2:5020/2.1 -w -h -nosuch 2:5020/1",
    });
    ASSERT_EQ(read.why, "");
    // The count is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(read.areas.size(), 4u);
    EXPECT_EQ(read.areas[0].tag, "NODEDIFF");
    EXPECT_EQ(read.areas[0].path, "/home/ftp/pub/nodediff");
    EXPECT_EQ(read.areas[0].links, "2:5080/80");
    EXPECT_EQ(read.areas[0].group, "official");
    EXPECT_EQ(read.areas[0].description, "Nodediffs");
    // The slash that closes the path in the line is taken off.
    EXPECT_EQ(read.areas[1].path, "/var/spool/fido/fileecho/Photoes");
    EXPECT_EQ(read.areas[1].description, "Sysop photoes");
    // -a takes its address as its value: it is no link.
    EXPECT_EQ(read.areas[2].links, "2:5097/64 2:5097/303");
    EXPECT_EQ(read.areas[2].group, "Z");
    EXPECT_EQ(read.areas[3].tag, "QUOTED");
    EXPECT_EQ(read.areas[3].path, "/srv/q");
    EXPECT_EQ(read.areas[3].links, "2:5020/1 2:5020/2.1");
}

struct CommentCase {
    const char* name;
    const char* line;
    const char* description;   // nullptr: no FileArea line left
};
// A # begins a comment when a blank or tab stands before it and a blank or the line end after it.
// So "Files # of" is cut, while "No#1" and "#1" stay whole. Quotes do not protect the #, and a
// quote left open by the cut simply ends with the line.
const CommentCase kComments[] = {
    {"line comment", "# FileArea X /x -d \"y\"", nullptr},
    {"indented comment", "   # FileArea X /x", nullptr},
    {"comment after the words", "FileArea X /x -d \"Files\" # old 2:5020/9", "Files"},
    {"comment inside the quotes", "FileArea X /x -d \"Files # of the week\"", "Files"},
    {"tab before the comment", "FileArea X /x -d \"A B\"\t# c", "A B"},
    {"hash inside a word", "FileArea X /x -d \"No#1 files\"", "No#1 files"},
    {"hash before a word", "FileArea X /x -d \"#1 files\"", "#1 files"},
    {"hash at the end", "FileArea X /x -d Files #", "Files"},
    {"blanks made one", "FileArea X /x -d \"A    B\"", "A B"},
    {"a bare quote first keeps the blank after it", "FileArea X /x -d \" A B\"", " A B"},
    {"unquoted one word", "FileArea X /x -d Files more", "Files"},
    {"unclosed quote", "FileArea X /x -d \"Files for all", "Files for all"},
};

TEST(FidoconfigSyntax, CommentsEndALineEvenInsideQuotes)
{
    for (const CommentCase& c : kComments) {
        const Read read = ReadLines({c.line});
        // A line that was all comment leaves no area and so no description to compare.
        if (c.description == nullptr) {
            EXPECT_TRUE(read.areas.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(read.areas.size(), 1u) << c.name;
        EXPECT_EQ(read.areas[0].description, c.description) << c.name;
    }
}

TEST(FidoconfigSyntax, CommentCharNamesAnotherCommentCharacter)
{
    // After the first line % takes the place of #: the description of A keeps its #, and B is
    // commented out.
    const Read read = ReadLines({"CommentChar %", "FileArea A /a -d \"x # y\"", "% FileArea B /b",
                                 "# FileArea C /c", "CommentChar x", "FileArea D /d % gone"});
    // "# FileArea C /c" is a line of the keyword "#" now, and ignored.
    ASSERT_EQ(read.areas.size(), 2u);
    EXPECT_EQ(read.areas[0].description, "x # y");
    EXPECT_EQ(read.areas[1].tag, "D");
    EXPECT_EQ(read.areas[1].links, "");
}

TEST(FidoconfigSyntax, SetAndVariablesReplaceTheirNames)
{
    // The variable has to be in the environment before the lines are read, as [NAME] is replaced
    // when its line is.
    setenv("KELMO_FIDO_TEST_BASE", "/srv/env", 1);
    // Names are found in any case, so [UPLINK] gives the value set for Uplink. A name that is not
    // in the set lines or the environment becomes nothing: "[nothing]/c" is read as "/c". "[[]"
    // stands for a plain "[", which turns "[[]x]" into "[x]". Setting base to nothing empties it
    // for E, while A keeps the value it was read with.
    const Read read = ReadLines({
        "set base=/srv/fido",
        "Set  Uplink = 2:5020/1",
        "set desc=\"Big files\" # quoted",
        "FileArea A [base]/a [UPLINK] -d \"[desc]\"",
        "FileArea B [KELMO_FIDO_TEST_BASE]/b",
        "FileArea C [nothing]/c -d [[]x]",
        "FileArea D [configdir]d -d [os]/[module]",
        "set base=",
        "FileArea E [base]/e",
    });
    ASSERT_EQ(read.why, "");
    ASSERT_EQ(read.areas.size(), 5u);
    EXPECT_EQ(read.areas[0].path, "/srv/fido/a");
    EXPECT_EQ(read.areas[0].links, "2:5020/1");
    EXPECT_EQ(read.areas[0].description, "Big files");
    EXPECT_EQ(read.areas[1].path, "/srv/env/b");
    EXPECT_EQ(read.areas[2].path, "/c");
    EXPECT_EQ(read.areas[2].description, "[x]");
    EXPECT_EQ(read.areas[3].path, "/etc/fido/d");
    EXPECT_EQ(read.areas[3].description, "UNIX/htick");
    EXPECT_EQ(read.areas[4].path, "/e");
}

TEST(FidoconfigSyntax, ConditionsChooseTheLinesRead)
{
    setenv("KELMO_FIDO_TEST_SET", "1", 1);
    unsetenv("KELMO_FIDO_TEST_UNSET");
    // Values are compared without regard to case, so HTICK matches htick. SECOND is left out
    // although its condition holds, because ELSEIF was already taken in that chain. Inside "if
    // 1==2" the inner if is still counted, so the first endif closes it and not the outer one;
    // NESTED, the set and the include all stay without effect.
    const Read read = ReadLines({
        "if [module]==htick",       "FileArea TICK /t",       "else",     "FileArea NOTTICK /n", "endif",
        "IF [module] != hpt",       "FileArea NOTHPT /n",     "EndIf",
        "if [module]==hpt",         "FileArea HPT /h",        "elseif [module]==HTICK", "FileArea ELSEIF /e",
        "elseif [module]==htick",   "FileArea SECOND /s",     "else",     "FileArea ELSE /e",    "endif",
        "if not [OS]==UNIX",        "FileArea NOTUNIX /n",    "endif",
        "if [module] =~ ht*",       "FileArea PATTERN /p",    "endif",
        "ifdef KELMO_FIDO_TEST_SET", "FileArea DEFINED /d",   "endif",
        "ifndef KELMO_FIDO_TEST_UNSET", "FileArea UNDEFINED /u", "endif",
        "if 1==2",                  "if 1==1",                "FileArea NESTED /n", "endif", "set hidden=x",
        "include /never",           "endif",
        "ifdef hidden",             "FileArea HIDDEN /h",     "endif",
    });
    ASSERT_EQ(read.why, "");
    std::vector<std::string> tags;
    for (const FileAreaLine& area : read.areas)
        tags.push_back(area.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"TICK", "NOTHPT", "ELSEIF", "PATTERN", "DEFINED", "UNDEFINED"}));
    // The one include stands in the skipped branch and must not be handed on.
    EXPECT_TRUE(read.includes.empty());
}

TEST(FidoconfigSyntax, DefaultsApplyToTheFileAreaLinesAfterThem)
{
    // Default links come first and the area's own are added, so AFTER gets 2:5097/31.1 and then
    // 2:5097/64; OWNGROUP repeats the default link and has it once. A group of the line's own
    // replaces the default, and a default description is ignored. Each FileAreaDefaults line
    // replaces the one before: PASSED has 2:1/2 but no longer 2:5097/31.1.
    const Read read = ReadLines({
        "FileArea BEFORE /b 2:1/1",
        "FileAreaDefaults -lw 100 -g Z 2:5097/31.1 -d \"not for file areas\"",
        "FileArea AFTER /a 2:5097/64",
        "FileArea OWNGROUP /o -g local 2:5097/31.1",
        "FileAreaDefaults passthrough 2:1/2",
        "FileArea PASSED -d \"no path\" 2:1/3",
        "FileAreaDefaults off",
        "FileArea OFF /off",
        "fileareadefaults",
        "FileArea NONE Passthrough",
    });
    ASSERT_EQ(read.why, "");
    ASSERT_EQ(read.areas.size(), 6u);
    EXPECT_EQ(read.areas[0].links, "2:1/1");
    EXPECT_EQ(read.areas[0].group, "");
    EXPECT_EQ(read.areas[1].links, "2:5097/31.1 2:5097/64");
    EXPECT_EQ(read.areas[1].group, "Z");
    EXPECT_EQ(read.areas[1].description, "");
    EXPECT_EQ(read.areas[2].links, "2:5097/31.1");
    EXPECT_EQ(read.areas[2].group, "local");
    EXPECT_TRUE(read.areas[3].passthrough);
    // Passthrough from the defaults stands in for the path, so a line without one is no fault
    // here.
    EXPECT_EQ(read.areas[3].path, "");
    EXPECT_EQ(read.areas[3].links, "2:1/2 2:1/3");
    EXPECT_EQ(read.areas[3].description, "no path");
    EXPECT_FALSE(read.areas[4].passthrough);
    EXPECT_EQ(read.areas[4].links, "");
    EXPECT_TRUE(read.areas[5].passthrough);
}

TEST(FidoconfigSyntax, PassFileAreaDirAndOtherKeywords)
{
    // Keywords the reader has no use for, such as Address, link and EchoArea, pass without a fault
    // and without an area. The blanks around the include path are dropped.
    const Read read = ReadLines({"Address 2:5020/1", "link Someone", "PassFileAreaDir /var/pass/",
                                 "EchoArea X /x", "FileArea PT passthrough", "include  /etc/fido/links  "});
    ASSERT_EQ(read.why, "");
    EXPECT_EQ(read.state.passFileAreaDir, "/var/pass");
    ASSERT_EQ(read.areas.size(), 1u);
    EXPECT_TRUE(read.areas[0].passthrough);
    EXPECT_EQ(read.includes, (std::vector<std::string>{"/etc/fido/links"}));
}

struct FaultCase {
    const char* name;
    std::initializer_list<std::string_view> lines;
    const char* why;
};
// "files" has no leading slash and so is not taken for a path. The elseif case needs all three
// lines: the fault comes only at the last, once the else has been seen.
const FaultCase kFaults[] = {
    {"no tag", {"FileArea"}, "An areaname after FileArea is missing"},
    {"no path", {"FileArea X"}, "A pathname is missing"},
    {"a word for a path", {"FileArea X files 2:5020/1"}, "A pathname is missing"},
    {"no operator", {"if [module]"}, "Bad if expression"},
    {"ifdef without a name", {"ifdef  "}, "Bad ifdef"},
    {"else alone", {"else"}, "Misplaced else"},
    {"endif alone", {"endif"}, "Misplaced endif"},
    {"elseif after else", {"if 1==1", "else", "elseif 1==1"}, "Misplaced elseif"},
    {"set without a value", {"set base"}, "Incorrect set"},
    {"PassFileAreaDir without a path", {"PassFileAreaDir"}, "A path after PassFileAreaDir is missing"},
};

TEST(FidoconfigSyntax, SaysWhyALineCannotBeRead)
{
    for (const FaultCase& c : kFaults)
        EXPECT_EQ(ReadLines(c.lines).why, c.why) << c.name;
}

TEST(FidoconfigSyntax, ContinuedLines)
{
    // The backslash continues a line only with a blank before it; stuck to a word, or alone on the
    // line, it is an ordinary character. The blank stays when the backslash goes, which keeps the
    // last word apart from the first of the next line.
    EXPECT_TRUE(ContinuesLine("FileArea X /x \\"));
    EXPECT_EQ(WithoutContinuation("FileArea X /x \\"), "FileArea X /x ");
    EXPECT_FALSE(ContinuesLine("FileArea X /x\\"));
    EXPECT_FALSE(ContinuesLine("\\"));
}

TEST(FidoconfigSyntax, BinaryBytesAreWordsLikeAnyOther)
{
    // The length is given because the text holds zero bytes, at which a plain C string would end:
    // 22 counts everything up to and including the last one.
    const std::string junk("FileArea \x01\xff\x00 /\x80\x1a 2:1/\x00", 22);
    // The lone "[" opens a variable that is never closed; it has to be read without running past
    // the end of the line.
    const Read read = ReadLines({junk, std::string_view("\x00\x00\x00", 3), "\xff\xfe", "["});
    ASSERT_EQ(read.areas.size(), 1u);
    // Comparing with a string of three bytes shows that the zero byte is part of the tag and does
    // not end it.
    EXPECT_EQ(read.areas[0].tag, std::string("\x01\xff\x00", 3));
}

} // namespace
