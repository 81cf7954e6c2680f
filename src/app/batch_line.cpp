#include "app/batch_line.h"

#include <algorithm>

namespace {

std::string LiteralPercents(const ShortText& value)
{
    std::string escaped;
    for (char c : value.View()) {
        escaped += c;
        if (c == '%')
            escaped += '%';
    }
    return escaped;
}

// Whether the template's own characters spell the macro from position at on.
bool MacroAt(const BatchLine& line, const std::string& macro, std::size_t at)
{
    if (line.text.compare(at, macro.size(), macro) != 0)
        return false;
    return std::all_of(line.sources.begin() + static_cast<long>(at),
                       line.sources.begin() + static_cast<long>(at + macro.size()),
                       [](LineSource source) { return source == LineSource::Template; });
}

std::size_t FindMacro(const BatchLine& line, const std::string& macro)
{
    for (std::size_t at = 0; at + macro.size() <= line.text.size(); ++at) {
        if (MacroAt(line, macro, at))
            return at;
    }
    return std::string::npos;
}

} // namespace

BatchLine StartBatchLine(const ShortText& text)
{
    return {text.Str(), std::vector<LineSource>(text.View().size(), LineSource::Template)};
}

void ReplaceMacro(BatchLine& line, const ShortText& macro, const ShortText& value, LineSource source)
{
    const std::string name = macro.Str();
    const std::size_t at = FindMacro(line, name);
    if (at == std::string::npos)
        return;
    const std::string inserted = LiteralPercents(value);
    line.text.replace(at, name.size(), inserted);
    line.sources.erase(line.sources.begin() + static_cast<long>(at),
                       line.sources.begin() + static_cast<long>(at + name.size()));
    line.sources.insert(line.sources.begin() + static_cast<long>(at), inserted.size(), source);
}

bool FinishBatchLine(const BatchLine& line, ShortText& written)
{
    const auto cut = line.sources.begin() + static_cast<long>(std::min<std::size_t>(line.sources.size(), ShortText::MaxLength));
    if (!std::all_of(cut, line.sources.end(), [](LineSource source) { return source == LineSource::Description; }))
        return false;
    written = ShortText(line.text);
    return true;
}
