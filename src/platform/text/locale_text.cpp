/*
 * Asks the environment's locale for its character set and converts code page text to UTF-8 when
 * that is the answer.
 */
#include "platform/text/locale_text.h"

#include <langinfo.h>

#include <clocale>

#include "platform/text/code_page_866.h"

bool Utf8Locale()
{
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied because a later setlocale call may overwrite the returned string.
    const std::string previous = current != nullptr ? current : "C";
    std::setlocale(LC_CTYPE, "");
    const std::string codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, previous.c_str());
    return codeset == "UTF-8" || codeset == "utf8";
}

std::string CodePageToLocaleText(std::string_view bytes)
{
    return Utf8Locale() ? CodePageToUtf8(bytes) : std::string(bytes);
}
