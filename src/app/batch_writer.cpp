#include "app/batch_writer.h"

#include <vector>

#include "app/batch_line.h"
#include "app/batch_words.h"
#include "app/form_state.h"
#include "platform/dos/errors.h"
#include "platform/dos/paths.h"
#include "platform/dos/text_files.h"
#include "platform/host/echo_targets.h"
#include "platform/host/file_check.h"
#include "platform/host/host_file_facts.h"
#include "platform/host/link_directory.h"
#include "platform/text/locale_text.h"
#include "platform/text/text_utils.h"

namespace {

constexpr std::string_view ScriptStart = "#!/bin/sh\nset -e\n";
// Where a DOS batch file goes when a copy did not arrive.
constexpr std::string_view NotArrivedLabel = "KELMOEND";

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

// What differs between a DOS batch file and a script for the host's shell.
struct BatchForm {
    MacroValues (*valuesOfForm)();
    LinkNaming naming;        // the names the files wait under for the batch file
    PathReader reader;
    bool guardsTheCopy;       // DOS goes on after a failed command; the script stops (set -e)
};
const BatchForm DosForm{DosValuesOfForm, LinkNaming::DosNames, PathReader::DosBatch, true};
const BatchForm ShForm{HostValuesOfForm, LinkNaming::HostNames, PathReader::HostShell, false};

// A copy onto itself empties the file, so the Copy line is left out whenever
// the file already lies in the echo's directory, however the two are spelt,
// or its very file stands there under the name the copy would give it;
// COMPAREPATH's own exact comparison is kept for the setups that rely on it.
// The values are the file's own, before @FULLPATH names kelmopad's directory.
bool CopyNeeded(const MacroValues& values, BatchShell shell, const BatchForm& form)
{
    if (TargetsInEcho(Form.HostEchoDir, Form.Files, form.reader).meets == EchoMeets::SameFiles)
        return false;
    if (shell == BatchShell::Sh) {
        if (Config.ComparePath && values.FullPath == values.EchoPath + "/")
            return false;
        return !SameDirectoryOnHost(values.FullPath, values.EchoPath);
    }
    if (Config.ComparePath && values.FullPath == values.EchoPath + "\\")
        return false;
    return !SameHostDirectory(ShortText(values.FullPath), ShortText(values.EchoPath));
}

struct PlannedLine {
    const char* name;
    ExpandedLine line;
};

ExpandedLine WholeLine(std::string text)
{
    ExpandedLine line;
    line.whole = text.size() <= ShortText::MaxLength;
    line.text = std::move(text);
    return line;
}

// The names the copy gives the files in the echo: the file's, or for a
// pattern those of the files it selected.
std::vector<std::string> NamesInEcho(const MacroValues& values, const HeldFiles& held)
{
    if (values.FileName.find_first_of("*?") == std::string::npos)
        return {values.FileName};
    std::vector<std::string> names;
    for (const HeldFile& file : held.files)
        names.push_back(file.checked.dosName);
    return names;
}

// After the Copy line, a file that did not arrive in the echo sends the
// batch file past the Put and Fix lines, so that nothing is announced that
// is not there.
std::vector<PlannedLine> ArrivalGuards(const MacroValues& values, const HeldFiles& held)
{
    std::vector<PlannedLine> guards;
    for (const std::string& name : NamesInEcho(values, held))
        guards.push_back({"Copy", WholeLine("IF NOT EXIST " + DosBatchText(values.EchoPath + "\\" + name) + " GOTO " +
                                            std::string(NotArrivedLabel))});
    return guards;
}

std::vector<PlannedLine> PlanLines(const MacroValues& values, BatchShell shell, const BatchForm& form, bool copy,
                                   const HeldFiles& held)
{
    std::vector<PlannedLine> lines;
    std::vector<PlannedLine> guards = copy && form.guardsTheCopy ? ArrivalGuards(values, held) : std::vector<PlannedLine>{};
    const bool guarded = !guards.empty();
    if (copy)
        lines.push_back({"Copy", ExpandMacros(Config.CopyTemplate, values, false, false, shell)});
    for (PlannedLine& guard : guards)
        lines.push_back(std::move(guard));
    lines.push_back({"Put", ExpandMacros(Config.PutTemplate, values, true, true, shell)});
    if (Config.FixFile)
        lines.push_back(
            {"Fix", ExpandMacros(Config.FixTemplate, values, !Form.Description.Empty(), true, shell)});
    if (guarded)
        lines.push_back({"Copy", WholeLine(":" + std::string(NotArrivedLabel))});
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

ExpandedLine ExpandMacros(const ShortText& commandTemplate, const MacroValues& values, bool withDescription,
                          bool withFileEcho, BatchShell shell)
{
    const bool dos = shell == BatchShell::Dos;
    const auto written = [dos](const std::string& value) { return dos ? DosBatchText(value) : ShellWord(value); };
    BatchLine line = StartBatchLine(dos ? UpperCase(commandTemplate).View() : commandTemplate.View());
    ReplaceMacro(line, "@FULLPATH", written(values.FullPath));
    ReplaceMacro(line, "@ECHOPATH", written(values.EchoPath));
    ReplaceMacro(line, "@FILENAME", written(values.FileName));
    if (withDescription)
        ReplaceMacro(line, "@DESCRIPTION", written(values.Description), LineSource::Description);
    if (withFileEcho)
        ReplaceMacro(line, "@FILEECHO", written(values.FileEcho));
    ExpandedLine expanded;
    if (!dos) {
        expanded.text = line.text;
        return expanded;
    }
    ShortText cut;
    expanded.whole = FinishBatchLine(line, cut);
    expanded.text = cut.Str();
    return expanded;
}

ShortText WriteBatchFile(const HeldFiles& held)
{
    WriteLine("(*) Creating BAT-file.");
    const BatchShell shell = Config.BatShell;
    const BatchForm& form = shell == BatchShell::Sh ? ShForm : DosForm;
    MacroValues values = form.valuesOfForm();
    const bool copy = CopyNeeded(values, shell, form);
    LinkDirectory links;
    if (const int error = MakeLinks(Config.BatchFile, held, form.naming, links))
        StopOnIoError(error, Site::current());
    values.FullPath = shell == BatchShell::Sh ? links.hostDir : links.dosDir.Str();
    const std::vector<PlannedLine> lines = PlanLines(values, shell, form, copy, held);
    for (const PlannedLine& planned : lines) {
        if (!planned.line.whole)
            return planned.name;
    }
    const bool isNew = !HostFileExists(Config.BatchFile);
    TextFile batch;
    CreateText(batch, Config.BatchFile);
    WriteLines(batch, lines, shell);
    CloseText(batch);
    KeepLinks(links);
    if (shell == BatchShell::Sh && isNew)
        MakeExecutable(Config.BatchFile);
    return {};
}
