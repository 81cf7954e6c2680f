#pragma once
// DOS names of host entries: the 8.3 test, case-blind comparison, wildcard
// matching and the NAME~N.EXT aliases. Plain functions over values; names
// here are bytes of the PC code page unless said otherwise.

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

// The DOS names of the entries of one directory, given by their host names
// (UTF-8, "." and ".." left out), in the same order. A host name that is a
// valid 8.3 name in the code page keeps it upper-cased, unless a name before
// it in sorted order has the same DOS name; every other entry gets an alias,
// numbered in the sorted order of the host names.
std::vector<std::string> MakeDosNames(const std::vector<std::string>& hostNames);
