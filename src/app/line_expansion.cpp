/*
 * Puts the form's values in place of the macros in a command template, once for DOS and once for a
 * POSIX shell. The DOS way edits a batch line that is cut at the end; the shell way reads the
 * template's quoting first and fits each value to its place.
 */
#include "app/line_expansion.h"

#include "app/batch_words.h"
#include "app/shell_template.h"
#include "platform/text/text_utils.h"

ExpandedLine ExpandDosLine(const ShortText& commandTemplate, const MacroValues& values, BatchLineKind line)
{
    // Upper-cased before any value goes in, so the values keep their case.
    BatchLine batch = StartBatchLine(UpperCase(commandTemplate).View());
    for (const Macro& macro : Macros) {
        if (!LineTakes(macro, line, values, false))
            continue;
        if (const std::size_t at = FindMacro(batch, macro); at != std::string::npos)
            ReplaceAt(batch, at, macro.name.size(), DosBatchText(values.*macro.value), macro.source);
    }
    ShortText cut;
    const bool whole = FinishBatchLine(batch, cut);
    return {cut.Str(), whole};
}

ExpandedLine ExpandScriptLine(const ShortText& commandTemplate, const MacroValues& values, BatchLineKind line)
{
    const ShellTemplate reading = ReadShellTemplate(commandTemplate.View());
    std::string text(commandTemplate.View());
    // Each use.at counts from the untouched template, so this relies on the uses coming last
    // first; a value put in earlier would shift the places behind it.
    for (const MacroUse& use : ScriptMacroUses(commandTemplate.View(), line)) {
        const ShellPlace place = reading.places[use.at];
        if (reading.fault == nullptr && UnquotablePlace(place) == nullptr)
            text.replace(use.at, use.macro->name.size(), ShellText(values.*use.macro->value, place));
    }
    return {text, true};
}
