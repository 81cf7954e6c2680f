#include "app/batch_macros.h"

#include <algorithm>

#include "platform/text/text_utils.h"

namespace {

constexpr Takes Never = Takes::Never;
constexpr Takes Always = Takes::Always;

const Macro MacroRows[] = {
    // name, value, and whether the Copy, Put and Fix lines take it
    {"@FULLPATH", &MacroValues::FullPath, Always, Always, Always, LineSource::Value},
    {"@ECHOPATH", &MacroValues::EchoPath, Always, Always, Always, LineSource::Value},
    {"@FILENAME", &MacroValues::FileName, Always, Always, Always, LineSource::Value},
    {"@DESCRIPTION", &MacroValues::Description, Never, Always, Takes::WhenNotEmpty, LineSource::Description},
    {"@FILEECHO", &MacroValues::FileEcho, Never, Always, Always, LineSource::Value},
};

// Whether the template's own characters spell the name from position at
// on, in either case: a template taken as written may spell it in lower case.
bool SpeltAt(const BatchLine& line, std::string_view name, std::size_t at)
{
    if (at + name.size() > line.text.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (UpperCase(line.text[at + i]) != name[i] || line.sources[at + i] != LineSource::Template)
            return false;
    }
    return true;
}

// A longer macro spelt at the same place is that macro, not this one.
bool MacroAt(const BatchLine& line, const Macro& macro, std::size_t at)
{
    return SpeltAt(line, macro.name, at) &&
           std::none_of(Macros.begin(), Macros.end(), [&](const Macro& other) {
               return other.name.size() > macro.name.size() && SpeltAt(line, other.name, at);
           });
}

} // namespace

const std::span<const Macro> Macros = MacroRows;

bool LineTakes(const Macro& macro, BatchLineKind line, const MacroValues& values, bool emptyIsAWord)
{
    const Takes takes = line == BatchLineKind::Copy ? macro.copy : line == BatchLineKind::Put ? macro.put : macro.fix;
    if (takes == Takes::WhenNotEmpty)
        return emptyIsAWord || !(values.*macro.value).empty();
    return takes == Takes::Always;
}

std::size_t FindMacro(const BatchLine& line, const Macro& macro)
{
    for (std::size_t at = 0; at < line.text.size(); ++at) {
        if (MacroAt(line, macro, at))
            return at;
    }
    return std::string::npos;
}

std::vector<MacroUse> ScriptMacroUses(std::string_view commandTemplate, BatchLineKind line)
{
    const BatchLine text = StartBatchLine(commandTemplate);
    std::vector<MacroUse> uses;
    for (const Macro& macro : Macros) {
        if (!LineTakes(macro, line, {}, true))
            continue;
        if (const std::size_t at = FindMacro(text, macro); at != std::string::npos)
            uses.push_back({&macro, at});
    }
    std::sort(uses.begin(), uses.end(), [](const MacroUse& a, const MacroUse& b) { return a.at > b.at; });
    return uses;
}
