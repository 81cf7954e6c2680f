// DOS path parsing and name making.
//
// Paths: expanding an expanded path gives it back unchanged, over a small
// tree of host entries with long, Cyrillic and case-different names; a
// split path that was not cut puts itself together again.
//
// Names: the input's lines as host names of one directory. Every DOS name
// made for them without a fault is a valid 8.3 name, no two are the same
// name to DOS, and upper-casing keeps a short name short and the same name.

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/console/scripted_console.h"
#include "platform/dos/directories.h"
#include "platform/dos_rules/names.h"
#include "platform/dos_rules/paths.h"
#include "platform/host/dos_names.h"
#include "platform/host/file_check.h"
#include "platform/host/path_expansion.h"
#include "platform/text/text_utils.h"
#include "support/temp_host_dir.h"

namespace {

constexpr int DirKept = 67;
constexpr int NameKept = 8;
constexpr int ExtKept = 4;

// Drive C: with its current directory in C:\\WORK, and a drive D: beside it.
bool MakeTree(const TempHostDir& tree)
{
    tree.WriteFile("C/WORK/README.TXT");
    tree.WriteFile("C/WORK/Long Name/inner.txt");
    tree.WriteFile("C/WORK/long name");
    tree.WriteFile("C/WORK/Отчёт.txt");
    tree.WriteFile("C/WORK/a.b.c");
    tree.WriteFile("C/WORK/Sub Dir/deeper/x");
    tree.MakeDir("C/WORK/.hidden");
    tree.MakeDir("D/DEEP");
    tree.Start("C=" + tree.Host("C") + ";D=" + tree.Host("D"), "C");
    ChangeDir("D:\\DEEP");
    ChangeDir("C:\\WORK");
    return true;
}

void CheckPath(const ShortText& path)
{
    const ShortText expanded = ExpandPath(path);
    Require(ExpandPath(expanded) == expanded, "an expanded path expands to itself");

    const PathParts parts = SplitPath(path);
    Require(Pos('.', parts.Name) == 0, "a name holds no dot");
    Require(parts.Ext.Empty() || parts.Ext.At(1) == '.', "an extension begins with its dot");
    if (parts.Dir.Length() < DirKept && parts.Name.Length() < NameKept && parts.Ext.Length() < ExtKept)
        Require(parts.Dir + parts.Name + parts.Ext == path, "an uncut split puts the path together");

    const CheckedPath checked = CheckFilePath(path);
    if (checked.fault == NameFault::None) {
        Require(IsOneBatchWord(checked.dosPath), "an accepted path is one word of its command");
        Require(CheckFilePath(checked.dosPath).dosPath == checked.dosPath, "an accepted path is taken as itself");
    }
}

bool IsDotEntry(const std::string& name)
{
    return name == "." || name == "..";
}

// Host names as one directory can hold them: not empty, no "/", no NUL,
// each once, and not "." or "..", the directory's own entries.
std::vector<std::string> HostNames(std::string_view text)
{
    std::set<std::string> names;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string name(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!name.empty() && !IsDotEntry(name) && name.find_first_of(std::string("/\0", 2)) == std::string::npos)
            names.insert(name);
    }
    return {names.begin(), names.end()};
}

void CheckNames(std::string_view text)
{
    const std::vector<std::string> hostNames = HostNames(text);
    const std::vector<DosName> dosNames = MakeDosNames(hostNames);
    Require(dosNames.size() == hostNames.size(), "one DOS name for each host name");
    for (std::size_t i = 0; i < dosNames.size(); ++i) {
        const DosName& made = dosNames[i];
        Require(made.fault != NameFault::None || IsShortName(made.name), "a name without a fault is a valid 8.3 name");
        for (std::size_t j = 0; j < i; ++j)
            Require(made.name != dosNames[j].name || (made.fault != NameFault::None && dosNames[j].fault != NameFault::None),
                    "a name the environment gives two entries is refused for both");
    }

    const std::string upper = UpperName(text);
    Require(UpperName(upper) == upper, "upper case stays upper case");
    Require(SameName(text, upper), "a name is the same name upper-cased");
    if (IsShortName(text)) {
        Require(IsShortName(upper), "a short name stays short upper-cased");
        Require(MatchesMask(upper, "*.*"), "every short name matches *.*");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TempHostDir tree;
    static const bool made = MakeTree(tree);
    (void)made;
    ResetScriptedConsole();
    const std::string_view text = BytesOf(data, size);
    CheckPath(ShortText(text));
    CheckNames(text);
    return 0;
}
