/*
 * Finds the character set of the environment's locale and spells code page text in it. The text
 * goes through UTF-8 first; CodePageToLocaleText stops there for UTF-8 and ASCII locales and
 * otherwise has CodePageToCharset run it through iconv.
 */
#include "platform/text/locale_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <clocale>

#include "platform/text/code_page_866.h"

namespace {

// The character set of the environment's locale, as nl_langinfo names it.
std::string LocaleCharset()
{
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied, because the next setlocale call may overwrite the string. The setting belongs to the
    // whole process, so it is put back before returning.
    const std::string previous = current != nullptr ? current : "C";
    std::setlocale(LC_CTYPE, "");
    const std::string codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, previous.c_str());
    return codeset;
}

bool IsUtf8(const std::string& charset)
{
    return charset == "UTF-8" || charset == "utf8";
}

// The C and POSIX locales name plain ASCII.
bool IsAscii(const std::string& charset)
{
    return charset == "ANSI_X3.4-1968" || charset == "ASCII" || charset == "US-ASCII";
}

// The length of the UTF-8 character that begins with the byte.
std::size_t Utf8Length(unsigned char lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Owns one iconv descriptor; a copy would close it a second time, so copying is deleted.
struct Converter {
    iconv_t cd;
    explicit Converter(const std::string& charset) : cd(iconv_open(charset.c_str(), "UTF-8")) {}
    ~Converter()
    {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Open() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

} // namespace

bool Utf8Locale()
{
    return IsUtf8(LocaleCharset());
}

std::string CodePageToLocaleText(std::string_view bytes)
{
    const std::string charset = LocaleCharset();
    if (IsUtf8(charset) || IsAscii(charset))
        return CodePageToUtf8(bytes);
    return CodePageToCharset(bytes, charset);
}

std::string CodePageToCharset(std::string_view bytes, const std::string& charset)
{
    std::string utf8 = CodePageToUtf8(bytes);
    const Converter converter(charset);
    if (!converter.Open())
        return utf8;
    std::string converted;
    char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        // iconv advances both pointers and lowers both counts, so each turn resumes where the last
        // one stopped. E2BIG only means that buffer is full; the next turn starts with it empty.
        const std::size_t done = iconv(converter.cd, &in, &inLeft, &out, &outLeft);
        // Output made before a failure is added first, so that the "?" lands in its place.
        converted.append(buffer, static_cast<std::size_t>(out - buffer));
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A character the set has no spelling for.
            const std::size_t skip = std::min(Utf8Length(static_cast<unsigned char>(*in)), inLeft);
            // One "?" stands for the whole character, however many UTF-8 bytes are skipped.
            converted += '?';
            in += skip;
            inLeft -= skip;
        }
    }
    // Called without input, iconv writes what returns a stateful encoding to its initial state.
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(converter.cd, nullptr, nullptr, &out, &outLeft);
    converted.append(buffer, static_cast<std::size_t>(out - buffer));
    return converted;
}
