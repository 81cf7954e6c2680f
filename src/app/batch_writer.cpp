#include "app/batch_writer.h"

#include <vector>

#include "app/batch_line.h"
#include "app/batch_words.h"
#include "app/form_state.h"
#include "app/shell_template.h"
#include "platform/dos_rules/paths.h"
#include "platform/dos/text_files.h"
#include "platform/host/file_check.h"
#include "platform/host/host_file_facts.h"
#include "platform/text/locale_text.h"
#include "platform/text/text_utils.h"

namespace {

constexpr std::string_view ScriptStart = "#!/bin/sh\nset -e\n";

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

MacroValues DosValuesOfForm()
{
    const PathParts parts = SplitPath(Left(Form.FilePath, LongestPath));
    return {parts.Dir.Str(), Form.EchoPath.Str(), (parts.Name + parts.Ext).Str(), DescriptionWord(Form.Description),
            Form.EchoName.Str()};
}

MacroValues HostValuesOfForm()
{
    const std::size_t slash = Form.HostFile.rfind('/');
    return {Form.HostFile.substr(0, slash + 1), Form.HostEchoDir, Form.HostFile.substr(slash + 1),
            ShellDescription(Form.Description), CodePageToLocaleText(Form.EchoName.View())};
}

// A copy onto itself empties the file, so the Copy line is left out whenever
// the file already lies in the echo's directory, however the two are spelt;
// COMPAREPATH's own exact comparison is kept for the setups that rely on it.
bool CopyNeeded(const MacroValues& values, BatchShell shell)
{
    if (shell == BatchShell::Sh) {
        if (Config.ComparePath && values.FullPath == values.EchoPath + "/")
            return false;
        return !SameDirectoryOnHost(values.FullPath, values.EchoPath);
    }
    if (Config.ComparePath && values.FullPath == values.EchoPath + "\\")
        return false;
    return !SameHostDirectory(ShortText(values.FullPath), ShortText(values.EchoPath));
}

// Each value quoted for the place its macro stands in.
std::string ScriptLine(std::string_view commandTemplate, const MacroValues& values, BatchLineKind line)
{
    const ShellTemplate reading = ReadShellTemplate(commandTemplate);
    std::string text(commandTemplate);
    for (const MacroUse& use : ScriptMacroUses(commandTemplate, line)) {
        const ShellPlace place = reading.places[use.at];
        if (reading.fault == nullptr && UnquotablePlace(place) == nullptr)
            text.replace(use.at, use.macro->name.size(), ShellText(values.*use.macro->value, place));
    }
    return text;
}

struct PlannedLine {
    const char* name;
    ExpandedLine line;
};

std::vector<PlannedLine> PlanLines(const MacroValues& values, BatchShell shell)
{
    std::vector<PlannedLine> lines;
    if (CopyNeeded(values, shell))
        lines.push_back({"Copy", ExpandMacros(Config.CopyTemplate, values, BatchLineKind::Copy, shell)});
    lines.push_back({"Put", ExpandMacros(Config.PutTemplate, values, BatchLineKind::Put, shell)});
    if (Config.FixFile)
        lines.push_back({"Fix", ExpandMacros(Config.FixTemplate, values, BatchLineKind::Fix, shell)});
    return lines;
}

// Long texts go out in pieces a short text holds.
void WriteBytes(TextFile& file, std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size(); at += ShortText::MaxLength)
        WriteText(file, ShortText(bytes.substr(at, ShortText::MaxLength)));
}

void WriteLines(TextFile& batch, const std::vector<PlannedLine>& lines, BatchShell shell)
{
    if (shell == BatchShell::Sh)
        WriteBytes(batch, ScriptStart);
    for (const PlannedLine& planned : lines) {
        WriteBytes(batch, planned.line.text);
        if (shell == BatchShell::Sh)
            WriteChar(batch, '\n');
        else
            EndLine(batch);
    }
}

} // namespace

ExpandedLine ExpandMacros(const ShortText& commandTemplate, const MacroValues& values, BatchLineKind line,
                          BatchShell shell)
{
    if (shell == BatchShell::Sh)
        return {ScriptLine(commandTemplate.View(), values, line)};
    BatchLine batch = StartBatchLine(UpperCase(commandTemplate).View());
    for (const Macro& macro : Macros) {
        if (!LineTakes(macro, line, values, shell))
            continue;
        if (const std::size_t at = FindMacro(batch, macro); at != std::string::npos)
            ReplaceAt(batch, at, macro.name.size(), DosBatchText(values.*macro.value), macro.source);
    }
    ShortText cut;
    const bool whole = FinishBatchLine(batch, cut);
    return {cut.Str(), whole};
}

ShortText WriteBatchFile()
{
    WriteLine("(*) Creating BAT-file.");
    const BatchShell shell = Config.BatShell;
    const std::vector<PlannedLine> lines = PlanLines(shell == BatchShell::Sh ? HostValuesOfForm() : DosValuesOfForm(), shell);
    for (const PlannedLine& planned : lines) {
        if (!planned.line.whole)
            return planned.name;
    }
    const bool isNew = !HostFileExists(Config.BatchFile);
    TextFile batch;
    CreateText(batch, Config.BatchFile);
    WriteLines(batch, lines, shell);
    CloseText(batch);
    if (shell == BatchShell::Sh && isNew)
        MakeExecutable(Config.BatchFile);
    return {};
}
