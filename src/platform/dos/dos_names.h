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

// Why a batch line that names an entry by its DOS name could reach another
// entry, or none, in the DOS environment that runs it.
enum class NameFault : std::uint8_t {
    None,
    Shared,     // an alias or twin whose name depends on the other entries and their order
    NotAscii,   // a host name outside ASCII, which that environment cannot open
    Device,     // a name DOS takes for one of its devices (CON, NUL, COM1.ZIP, ...)
    Invalid,    // no name DOS can hold: two dots, or characters DOS does not allow
};

struct DosName {
    std::string name;   // code page bytes
    NameFault fault = NameFault::None;
};

// The DOS names of the entries of one directory, given by their host names
// (UTF-8) in the order the host lists them, "." and ".." among them where
// the host lists them; the same order comes back. Names in ASCII are made
// as the DOS environment on the same directory makes them; names outside
// ASCII keep their code page form. No two entries get one name.
std::vector<DosName> MakeDosNames(const std::vector<std::string>& hostNames);
