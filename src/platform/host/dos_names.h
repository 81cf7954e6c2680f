#pragma once
// The names that the DOS environment running the batch file gives host
// entries: its NAME~N.EXT aliases, its rule for matching the names it lists,
// and why a name might not reach its entry there. Plain functions over
// values; names here are bytes of the PC code page unless said otherwise.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The DOS environment's own rule for the names it lists: name and mask are
// split at their last dot, each part laid out in its field.
bool MatchesAsListed(std::string_view name, std::string_view mask);

// Why a batch line that names an entry could reach another entry, or none,
// in the DOS environment that runs it.
enum class NameFault : std::uint8_t {
    None,
    Shared,             // the environment lists another entry under the same name
    NotAscii,           // listed under a spelling with bytes above 127
    Device,             // a name DOS takes for one of its devices (CON, NUL, COM1.ZIP, ...)
    Invalid,            // no name DOS can hold: two dots, or characters DOS does not allow
    NotFound,           // no entry answers to it, or not one of the kind asked for
    NotRegular,         // a FIFO, a device node or a socket, once links are followed
    OutsideDrives,      // its host path, links followed, lies outside every drive
    MatchesDirectory,   // a pattern that selects a directory, "." or ".." among its files
    TooLong,            // its full DOS path is longer than DOS takes
    Ambiguous,          // a typed name that two host entries answer to
    Pattern,            // a wildcard pattern where one file is asked for
    TooLarge,           // 4 GiB or more, past the sizes DOS holds
    NoDosPath,          // a listed name no DOS path can carry: a backslash, a quote, < > |, a wildcard, a control character
    Replaced,           // another file now stands under the name of the one checked
};

struct DosName {
    std::string name;   // code page bytes
    NameFault fault = NameFault::None;
};

// The DOS names of the entries of one directory, given by their host names
// in the order the host lists them, "." and ".." among them where the host
// lists them; the same order comes back. Every name is made from the host's
// bytes exactly as the DOS environment on the same directory makes it, so
// an alias follows the listing order; an entry whose name that environment
// could not be trusted to open as this entry carries its fault.
std::vector<DosName> MakeDosNames(const std::vector<std::string>& hostNames);
