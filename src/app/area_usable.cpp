#include "app/area_usable.h"

#include "app/refusal_texts.h"
#include "platform/dos_rules/names.h"
#include "platform/text/text_utils.h"

namespace {

// A value that begins with "-" or "/" reaches the echo processor as one of
// its switches, not as the echo's name.
bool ReadsAsSwitch(const ShortText& value)
{
    return !value.Empty() && (value.First() == '-' || value.First() == '/');
}

// The last component of a path: what follows its last "\" or ":".
std::string_view LastComponent(const ShortText& path)
{
    const std::string_view text = path.View();
    const std::size_t separator = text.find_last_of("\\:");
    return separator == std::string_view::npos ? text : text.substr(separator + 1);
}

} // namespace

// A last component "." or ".." is a directory of its own, resolved where
// the path is walked; any other run of "*", "." and "\" at the end is the
// pattern or the separator a table writes after the directory.
ShortText CleanedAreaPath(ShortText path)
{
    while (!path.Empty() && (path.Last() == '*' || path.Last() == '.' || path.Last() == '\\')) {
        const std::string_view last = LastComponent(path);
        if (path.Last() == '\\' || last.find_first_not_of("*.") != std::string_view::npos) {
            DropLast(path);
            continue;
        }
        if (IsDotName(last))
            break;
        path = Left(path, path.Length() - static_cast<int>(last.size()));
    }
    return path;
}

ShortText AreaRefusal(const ShortText& echoName, const AreaRecord& area, const BatchForm& form, CheckedPath& echoDir)
{
    ShortText why;
    if (!IsOneBatchWord(echoName) || ReadsAsSwitch(echoName)) {
        why = "HAS NO VALID ECHO NAME!";
    } else {
        echoDir = form.checkEchoDir(CleanedAreaPath(area.Path), area.HostDir);
        why = echoDir.fault == NameFault::NotFound  ? ShortText("PATH NOT FOUND !")
              : echoDir.fault == NameFault::Invalid ? ShortText("HAS NO VALID DOS PATH!")
                                                    : NameFaultText(echoDir.fault);
    }
    return why;
}
