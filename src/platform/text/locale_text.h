#pragma once
// Texts of the system for the host's own programs: in the locale's
// encoding, which is UTF-8 where the locale says so, else the bytes of the
// code page as they are.

#include <string>
#include <string_view>

// Whether the locale of the environment (LC_ALL, LC_CTYPE, LANG) encodes
// its texts in UTF-8.
bool Utf8Locale();

std::string CodePageToLocaleText(std::string_view bytes);
