// Texts for the host's own programs in the locale's encoding: UTF-8 in a
// UTF-8 locale and in the C locale, the locale's own set elsewhere.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/text/locale_text.h"
#include "support/temp_dir.h"

namespace {

// "Отчет Є░№" in code page 866: Cyrillic, a shade, and two signs KOI8-R lacks.
constexpr const char* Report = "\x8e\xe2\xe7\xa5\xe2 \xf2\xb0\xfc";
constexpr const char* ReportKoi8 = "\xef\xd4\xde\xc5\xd4 ?\x90?";
constexpr const char* ReportUtf8 = "Отчет Є░№";

// Sets an environment variable for a test and puts it back however the test ends.
class EnvironmentFor {
public:
    EnvironmentFor(const char* name, const std::string& value) : name(name)
    {
        if (const char* old = std::getenv(name))
            saved = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentFor()
    {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }
    EnvironmentFor(const EnvironmentFor&) = delete;
    EnvironmentFor& operator=(const EnvironmentFor&) = delete;

private:
    const char* name;
    std::optional<std::string> saved;
};

TEST(LocaleText, ConvertsToTheNamedCharacterSet)
{
    EXPECT_EQ(CodePageToCharset(Report, "KOI8-R"), ReportKoi8);
    EXPECT_EQ(CodePageToCharset(Report, "UTF-8"), ReportUtf8);
    EXPECT_EQ(CodePageToCharset(Report, "NO-SUCH-SET"), ReportUtf8);
    EXPECT_EQ(CodePageToCharset(std::string(1000, '\x8e'), "KOI8-R"), std::string(1000, '\xef')) << "a long text";
}

TEST(LocaleText, TheCAndUtf8LocalesGetUtf8)
{
    for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
        const EnvironmentFor all("LC_ALL", locale);
        EXPECT_EQ(CodePageToLocaleText(Report), ReportUtf8) << locale;
    }
}

// A KOI8-R locale made for the test with localedef, where the host can.
TEST(LocaleText, AKoi8Locale)
{
    const TempDir locales;
    const std::string made = (locales.root / "ru_RU.KOI8-R").string();
    const std::string command = "localedef -i ru_RU -f KOI8-R " + made + " >/dev/null 2>&1";
    if (!std::filesystem::exists("/usr/bin/localedef") || std::system(command.c_str()) != 0 ||
        !std::filesystem::exists(made))
        GTEST_SKIP() << "no KOI8-R locale can be made here";
    const EnvironmentFor path("LOCPATH", locales.root.string());
    const EnvironmentFor all("LC_ALL", "ru_RU.KOI8-R");
    EXPECT_FALSE(Utf8Locale());
    EXPECT_EQ(CodePageToLocaleText(Report), ReportKoi8);
}

} // namespace
