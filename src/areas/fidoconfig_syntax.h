#pragma once
// The lines of a fidoconfig file as the Linux file ticker reads them: its
// preprocessor (comments, "set" and [VAR], "if" and its kin, "include",
// "CommentChar") and the FileArea, FileAreaDefaults and PassFileAreaDir
// lines. Pure: fed the text of logical lines, so tests need no files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One file echo of a FileArea line, with the FileAreaDefaults before it.
struct FileAreaLine {
    std::string tag;
    std::string path;          // the host directory as written, without a trailing "/"
    bool passthrough = false;  // kept in PassFileAreaDir, not in a directory of its own
    std::string links;         // the link addresses, blank between them
    std::string description;   // of -d, quotes taken off
    std::string group;         // of -g
};

// What the FileAreaDefaults line in force gives each FileArea line after it.
struct FileAreaDefaults {
    bool passthrough = false;
    std::string links;
    std::string group;
};

// What the lines read so far have set.
struct FidoconfigState {
    struct Branch {
        bool state = true;      // this branch's lines are read
        bool inElse = false;
        bool wasTrue = false;   // a branch of this "if" was taken
    };
    std::vector<std::pair<std::string, std::string>> variables;   // set by "set", names case-blind
    std::vector<Branch> branches;                                  // the "if" lines open
    bool reading = true;                                           // every open branch is taken
    char commentChar = '#';
    FileAreaDefaults defaults;
    std::string passFileAreaDir;   // without a trailing "/"; empty when none is set
    std::string expanded;          // the last line with its [VAR]s replaced
    std::string_view fileName;     // while a line is read: its file, as it was named,
    std::int64_t lineNumber = 0;   // and the number of its first line
};

// The variables a run of the ticker starts with: OS, module ("htick"),
// configdir (the directory of the file read first) and the escapes.
FidoconfigState StartFidoconfig(std::string_view configPath);

// A line ending in a blank and "\" goes on in the next line.
bool ContinuesLine(std::string_view physicalLine);
// The continued line without its "\", the blank before it kept.
std::string_view WithoutContinuation(std::string_view physicalLine);

enum class StatementKind { Nothing, FileArea, Include, Unreadable };

struct Statement {
    StatementKind kind = StatementKind::Nothing;
    std::string_view words;   // of FileArea: the words after the keyword; of Include: the file
    std::string why;          // of Unreadable
    bool expanded = true;     // the [VAR]s of words are replaced (see ExpandedWords)
};

// Reads one logical line: the preprocessor's lines change the state, as do
// FileAreaDefaults and PassFileAreaDir; a FileArea line comes back with its
// words, an "include" with its file. The views are valid until the next call.
Statement ReadStatement(FidoconfigState& state, std::string_view line);

// A FileArea line's words with their [VAR]s replaced: a lookup replaces them
// only in the line it uses. Valid until the next call.
std::string_view ExpandedWords(FidoconfigState& state, const Statement& statement);
// The tag of a FileArea line, its [VAR]s replaced.
std::string_view FileAreaTagOf(FidoconfigState& state, const Statement& statement);

// The tag of a FileArea line's words, its quotes taken off.
std::string_view FileAreaTag(std::string_view words);

// The whole FileArea line; false and why when it names no tag or no path.
bool ParseFileArea(const FileAreaDefaults& defaults, std::string_view words, FileAreaLine& area, std::string& why);
