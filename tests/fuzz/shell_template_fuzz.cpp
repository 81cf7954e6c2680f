// A script's template read as the shell reads it, on any bytes: every
// character gets its place, and where the template is taken, putting a
// hostile value in for each macro never changes how the shell reads the
// template's own characters, and the line it makes is taken too.

#include <cstdint>
#include <string>
#include <vector>

#include "app/batch_macros.h"
#include "app/batch_writer.h"
#include "app/shell_template.h"
#include "fuzz_check.h"

namespace {

const std::string Hostile = "a'b\"c\\d$(e)`f` g;h|i&j\nk${l}#m";

// Where each character of the template stands in the expanded line; npos
// for the characters of a macro that a value replaced.
std::vector<std::size_t> NewPositions(std::string_view commandTemplate, const ShellTemplate& reading)
{
    std::vector<MacroUse> uses = ScriptMacroUses(commandTemplate, BatchLineKind::Put);
    std::vector<std::size_t> moved(commandTemplate.size());
    std::size_t shift = 0;
    std::size_t next = uses.size();   // the uses run from the last
    for (std::size_t at = 0; at < commandTemplate.size(); ++at) {
        if (next > 0 && uses[next - 1].at == at) {
            const MacroUse& use = uses[--next];
            const std::size_t written = ShellText(Hostile, reading.places[at]).size();
            for (std::size_t i = 0; i < use.macro->name.size(); ++i)
                moved[at + i] = std::string::npos;
            at += use.macro->name.size() - 1;
            shift += written - use.macro->name.size();
            continue;
        }
        moved[at] = at + shift;
    }
    return moved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view commandTemplate = BytesOf(data, size > 255 ? 255 : size);
    const ShellTemplate reading = ReadShellTemplate(commandTemplate);
    Require(reading.places.size() == commandTemplate.size(), "every character has its place");
    if (reading.fault != nullptr)
        return 0;
    for (const MacroUse& use : ScriptMacroUses(commandTemplate, BatchLineKind::Put)) {
        if (UnquotablePlace(reading.places[use.at]) != nullptr)
            return 0;
    }
    const MacroValues values{Hostile, Hostile, Hostile, Hostile, Hostile};
    const std::string line = ExpandMacros(ShortText(commandTemplate), values, BatchLineKind::Put, ShellScriptForm()).text;
    const ShellTemplate again = ReadShellTemplate(line);
    Require(again.fault == nullptr, "the line a taken template makes is taken too");
    const std::vector<std::size_t> moved = NewPositions(commandTemplate, reading);
    for (std::size_t at = 0; at < commandTemplate.size(); ++at) {
        if (moved[at] != std::string::npos)
            Require(again.places[moved[at]] == reading.places[at], "a value changes no place of the template's own");
    }
    return 0;
}
