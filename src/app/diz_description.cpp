/*
 * Turns the text of an archive's FILE_ID.DIZ into one line in a single pass; the two archive
 * functions differ in how they read the member and return an empty text when that fails.
 */
#include "app/diz_description.h"

#include <string>

#include "platform/archive/archive_member.h"

namespace {

constexpr char EndOfText = 26;

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

ShortText DizDescription(std::string_view diz)
{
    std::string line;
    // Without a code 26, find gives npos and substr keeps the whole text.
    for (const char c : diz.substr(0, diz.find(EndOfText))) {
        const char blank = IsLineEnd(c) ? ' ' : c;
        // A blank counts only after another character: "A \r\n\r\n B" becomes "A B".
        if (blank == ' ' && (line.empty() || line.back() == ' '))
            continue;
        line += blank;
    }
    if (line.size() > DescriptionLength)
        line.resize(DescriptionLength);
    // Done after the cut, which can itself leave a blank at the end.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return ShortText(line);
}

ShortText ArchiveDescription(const ShortText& filePath)
{
    std::string diz;
    if (!ReadArchiveMember(filePath, "FILE_ID.DIZ", DizLimit, diz))
        return ShortText();
    return DizDescription(diz);
}

ShortText HostArchiveDescription(const std::string& hostFile)
{
    std::string diz;
    if (hostFile.empty() || !ReadHostArchiveMember(hostFile, "FILE_ID.DIZ", DizLimit, diz))
        return ShortText();
    return DizDescription(diz);
}
