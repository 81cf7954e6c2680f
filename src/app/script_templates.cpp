/*
 * Tests whether the command templates can stand in a shell script. Each is first read as shell
 * text, which gives a place to every character; then the place of each macro is checked for one
 * where a quoted value holds.
 */
#include "app/script_templates.h"

#include <algorithm>
#include <array>

#include "app/batch_macros.h"
#include "app/shell_template.h"

namespace {

struct TemplateOfLine {
    const ShortText* text;
    std::int64_t lineNumber;
    BatchLineKind kind;
};

// Why the template makes no sound line; empty when it does.
ShortText TemplateFault(const ShortText& commandTemplate, BatchLineKind kind)
{
    // A fault in the template as a whole is told before its macros are looked at.
    const ShellTemplate reading = ReadShellTemplate(commandTemplate.View());
    if (reading.fault != nullptr)
        return reading.fault;
    ShortText fault;
    for (const MacroUse& use : ScriptMacroUses(commandTemplate.View(), kind)) {
        // Null means that quoting holds at this place, so the macro passes.
        if (const char* where = UnquotablePlace(reading.places[use.at]))
            fault = ShortText(use.macro->name) + " stands " + where + ": no quoting holds there";
    }
    return fault;   // the uses run from the last: the first macro of the line is told
}

} // namespace

ControlFileOutcome CheckScriptTemplates(const ShellConfig& config)
{
    // Templates for another shell are accepted unread.
    if (config.BatShell != BatchShell::Sh)
        return {};
    std::array<TemplateOfLine, 3> templates{{{&config.CopyTemplate, config.CopyLine, BatchLineKind::Copy},
                                             {&config.PutTemplate, config.PutLine, BatchLineKind::Put},
                                             {&config.FixTemplate, config.FixLine, BatchLineKind::Fix}}};
    std::sort(templates.begin(), templates.end(),
              [](const TemplateOfLine& a, const TemplateOfLine& b) { return a.lineNumber < b.lineNumber; });
    for (const TemplateOfLine& t : templates) {
        if (const ShortText fault = TemplateFault(*t.text, t.kind); !fault.Empty())
            return {ControlFileStatus::TemplateRefused, {}, t.lineNumber, fault};
    }
    return {};
}
