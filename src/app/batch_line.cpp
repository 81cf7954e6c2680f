/*
 * Builds one batch line from a template, keeping a source mark beside each character.
 * StartBatchLine marks the whole text as template, each ReplaceMacro call swaps in one value, and
 * FinishBatchLine reads the marks to decide whether the line may be cut. Text and marks must stay
 * equally long, since one position indexes both.
 */
#include "app/batch_line.h"

#include <algorithm>

#include "platform/text/text_utils.h"

namespace {

// Whether the template's own characters spell the macro from position at on,
// in either case: a template taken as written may spell it in lower case.
bool MacroAt(const BatchLine& line, std::string_view macro, std::size_t at)
{
    // The caller keeps at + macro.size() within the text, so neither the text nor the marks are
    // read past their end.
    for (std::size_t i = 0; i < macro.size(); ++i) {
        if (UpperCase(line.text[at + i]) != macro[i])
            return false;
    }
    return std::all_of(line.sources.begin() + static_cast<long>(at),
                       line.sources.begin() + static_cast<long>(at + macro.size()),
                       [](LineSource source) { return source == LineSource::Template; });
}

std::size_t FindMacro(const BatchLine& line, std::string_view macro)
{
    for (std::size_t at = 0; at + macro.size() <= line.text.size(); ++at) {
        if (MacroAt(line, macro, at))
            return at;
    }
    return std::string::npos;
}

} // namespace

BatchLine StartBatchLine(std::string_view text)
{
    return {std::string(text), std::vector<LineSource>(text.size(), LineSource::Template)};
}

void ReplaceMacro(BatchLine& line, std::string_view macro, std::string_view written, LineSource source)
{
    const std::size_t at = FindMacro(line, macro);
    if (at == std::string::npos)
        return;
    line.text.replace(at, macro.size(), written);
    // The marks change with the text: a 9-character macro replaced by 5 characters loses 9 marks
    // and gains 5.
    line.sources.erase(line.sources.begin() + static_cast<long>(at),
                       line.sources.begin() + static_cast<long>(at + macro.size()));
    line.sources.insert(line.sources.begin() + static_cast<long>(at), written.size(), source);
}

bool FinishBatchLine(const BatchLine& line, ShortText& written)
{
    // A line that fits puts the cut at its end, and the empty tail passes; of 260 characters the
    // last 5 must be description.
    const auto cut = line.sources.begin() + static_cast<long>(std::min<std::size_t>(line.sources.size(), ShortText::MaxLength));
    if (!std::all_of(cut, line.sources.end(), [](LineSource source) { return source == LineSource::Description; }))
        return false;
    written = ShortText(line.text);
    return true;
}
