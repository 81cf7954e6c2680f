#pragma once
// DOS names of host entries: the 8.3 test, case-blind comparison, wildcard
// matching and the NAME~N.EXT aliases. Plain functions over values; names
// here are bytes of the PC code page unless said otherwise.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A name DOS itself could hold: one to eight characters, optionally a dot and
// one to three more, none of them forbidden. Case is not looked at.
bool IsShortName(std::string_view name);

// Characters DOS does not allow in a name (the dot aside).
bool IsForbiddenInName(unsigned char c);

std::string UpperName(std::string_view name);
bool SameName(std::string_view a, std::string_view b);

// DOS wildcard rules: "?" matches one character or none at the end of its
// part, "*" the rest of its part; the name and the extension are matched
// apart, so "*.*" matches a name without a dot as well.
bool MatchesMask(std::string_view name, std::string_view mask);

// The DOS environment's own rule for the names it lists: name and mask are
// split at their last dot, each part laid out in its field.
bool MatchesAsListed(std::string_view name, std::string_view mask);

// A mask DOS takes as it stands: one to eight characters, optionally a dot
// and up to three more, wildcards allowed, nothing DOS does not allow.
bool IsShortMask(std::string_view mask);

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
