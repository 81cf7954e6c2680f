#include "app/macro_values.h"

#include "platform/dos_rules/paths.h"
#include "platform/text/locale_text.h"
#include "platform/text/text_utils.h"

namespace {

// The text with each character that the test picks turned into "_".
template <typename Picks>
ShortText Underscored(ShortText text, Picks picks)
{
    for (int i = 1; i <= text.Length(); ++i) {
        if (picks(text.At(i)))
            text.chars[i - 1] = '_';
    }
    return text;
}

// Blanks, quotes, redirections and control characters (a Tab splits the
// argument as a blank does) become "_", so that a description stays one
// word of its command.
std::string DescriptionWord(const ShortText& text)
{
    return Underscored(text, BreaksBatchWord).Str();
}

// Quoted, the description keeps its blanks; a control character becomes "_".
std::string ShellDescription(const ShortText& text)
{
    return CodePageToLocaleText(Underscored(text, IsControlChar).View());
}

} // namespace

MacroValues DosMacroValues(const FormState& state)
{
    const PathParts parts = SplitPath(Left(ShortText(state.FilePath), LongestPath));
    return {parts.Dir.Str(), state.EchoPath.Str(), (parts.Name + parts.Ext).Str(), DescriptionWord(state.Description),
            state.EchoName.Str()};
}

MacroValues HostMacroValues(const FormState& state)
{
    const std::size_t slash = state.HostFile.rfind('/');
    return {state.HostFile.substr(0, slash + 1), state.HostEchoDir, state.HostFile.substr(slash + 1),
            ShellDescription(state.Description), CodePageToLocaleText(state.EchoName.View())};
}

