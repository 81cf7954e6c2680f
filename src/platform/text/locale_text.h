#pragma once
// Texts of the system for the host's own programs: in the locale's
// encoding. A UTF-8 locale, and the C and POSIX locales, whose ASCII has no
// letters beyond it, get UTF-8; any other locale (KOI8-R, ISO-8859-5, ...)
// the characters of the code page converted to its own by iconv.

#include <string>
#include <string_view>

// Whether the locale of the environment (LC_ALL, LC_CTYPE, LANG) encodes
// its texts in UTF-8.
bool Utf8Locale();

std::string CodePageToLocaleText(std::string_view bytes);

// The code page's text in the named character set (as iconv names it); a
// character that the set lacks is written "?". UTF-8 when iconv does not
// know the set.
std::string CodePageToCharset(std::string_view bytes, const std::string& charset);
