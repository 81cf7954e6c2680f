/*
 * Each replacement changes the text and its per-character sources over the same range, so that the
 * two stay equally long and the final cut can judge from the sources alone what it would drop.
 */
#include "app/batch_line.h"

#include <algorithm>

BatchLine StartBatchLine(std::string_view text)
{
    return {std::string(text), std::vector<LineSource>(text.size(), LineSource::Template)};
}

void ReplaceAt(BatchLine& line, std::size_t at, std::size_t length, std::string_view written, LineSource source)
{
    line.text.replace(at, length, written);
    line.sources.erase(line.sources.begin() + static_cast<long>(at),
                       line.sources.begin() + static_cast<long>(at + length));
    line.sources.insert(line.sources.begin() + static_cast<long>(at), written.size(), source);
}

bool FinishBatchLine(const BatchLine& line, ShortText& written)
{
    const auto cut = line.sources.begin() + static_cast<long>(std::min<std::size_t>(line.sources.size(), ShortText::MaxLength));
    // A line that fits leaves an empty range here, which passes; with 260 characters, the last
    // five must all be description.
    if (!std::all_of(cut, line.sources.end(), [](LineSource source) { return source == LineSource::Description; }))
        return false;
    written = ShortText(line.text);
    return true;
}
