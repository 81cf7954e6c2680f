#pragma once
// DOS's own rules for names: the 8.3 test, case-blind comparison and
// wildcard matching. Plain functions over values; names here are bytes of
// the PC code page.

#include <string>
#include <string_view>

// The directory's own entries, "." and "..".
bool IsDotName(std::string_view name);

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

// A mask DOS takes as it stands: one to eight characters, optionally a dot
// and up to three more, wildcards allowed, nothing DOS does not allow.
bool IsShortMask(std::string_view mask);
