// Prints the DOS name kelmopad gives each entry of a host directory, with
// what keeps a batch line from naming it, one entry a line:
//   DOS name <TAB> fault <TAB> host name
// A backslash, Tab, line feed or carriage return inside a name is written
// as \\, \t, \n or \r, so that every entry stays one line of three fields.
// The DOS environment tests compare these names with the ones it makes.

#include <cstdio>
#include <string>

#include "platform/host/dos_names.h"
#include "platform/host/host_directories.h"

namespace {

const char* FaultWord(NameFault fault)
{
    switch (fault) {
    case NameFault::None: return "-";
    case NameFault::Shared: return "shared";
    case NameFault::NotAscii: return "not-ascii";
    case NameFault::Device: return "device";
    case NameFault::Invalid: return "invalid";
    // Faults of a whole path, which a listing of names does not give.
    case NameFault::NotFound:
    case NameFault::NotRegular:
    case NameFault::OutsideDrives:
    case NameFault::MatchesDirectory:
    case NameFault::TooLong:
    case NameFault::Ambiguous:
    case NameFault::Pattern:
    case NameFault::TooLarge:
    case NameFault::NoDosPath:
    case NameFault::Replaced: break;
    }
    return "?";
}

std::string Escaped(const std::string& name)
{
    std::string out;
    for (char c : name) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelmo-dos-names DIRECTORY\n");
        return 2;
    }
    std::vector<HostEntry> entries;
    if (const int error = ReadHostDirectory(argv[1], entries)) {
        std::fprintf(stderr, "kelmo-dos-names: %s: DOS error %d\n", argv[1], error);
        return 1;
    }
    for (const HostEntry& entry : entries)
        std::printf("%s\t%s\t%s\n", Escaped(entry.dos).c_str(), FaultWord(entry.fault), Escaped(entry.host).c_str());
    return 0;
}
