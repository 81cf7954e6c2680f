#include "app/batch_writer.h"

#include <vector>

#include "app/batch_words.h"
#include "platform/dos/errors.h"
#include "platform/dos/text_files.h"
#include "platform/host/echo_targets.h"
#include "platform/host/host_file_facts.h"
#include "platform/host/link_directory.h"

namespace {

// Where a DOS batch file goes when a copy did not arrive.
constexpr std::string_view NotArrivedLabel = "KELMOEND";

// A copy onto itself empties the file, so the Copy line is left out whenever
// the file already lies in the echo's directory, however the two are spelt,
// or the very same file stands there under the name the copy would give it;
// COMPAREPATH's own exact comparison is kept for the setups that rely on it.
// The values are the file's own, before @FULLPATH names kelmopad's directory.
bool CopyNeeded(const MacroValues& values, const ShellConfig& config, const FormState& state, const BatchForm& form)
{
    if (TargetsInEcho(state.HostEchoDir, state.Files, form.linkNaming).meets == EchoMeets::SameFiles)
        return false;
    if (config.ComparePath && values.FullPath == values.EchoPath + form.separator)
        return false;
    return !form.sameDirectory(values.FullPath, values.EchoPath);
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

std::vector<PlannedLine> PlanLines(const MacroValues& values, const ShellConfig& config, const BatchForm& form, bool copy,
                                   const HeldFiles& held)
{
    std::vector<PlannedLine> lines;
    std::vector<PlannedLine> guards = copy && form.guardsTheCopy ? ArrivalGuards(values, held) : std::vector<PlannedLine>{};
    const bool guarded = !guards.empty();
    if (copy)
        lines.push_back({"Copy", ExpandMacros(config.CopyTemplate, values, BatchLineKind::Copy, form)});
    for (PlannedLine& guard : guards)
        lines.push_back(std::move(guard));
    lines.push_back({"Put", ExpandMacros(config.PutTemplate, values, BatchLineKind::Put, form)});
    if (config.FixFile)
        lines.push_back({"Fix", ExpandMacros(config.FixTemplate, values, BatchLineKind::Fix, form)});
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

void WriteLines(TextFile& batch, const std::vector<PlannedLine>& lines, const BatchForm& form)
{
    WriteBytes(batch, form.fileStart);
    for (const PlannedLine& planned : lines) {
        WriteBytes(batch, planned.line.text);
        WriteBytes(batch, form.lineEnd);
    }
}

} // namespace

ExpandedLine ExpandMacros(const ShortText& commandTemplate, const MacroValues& values, BatchLineKind line,
                          const BatchForm& form)
{
    return form.expandLine(commandTemplate, values, line);
}

ShortText WriteBatchFile(const ShellConfig& config, const FormState& state, const BatchForm& form,
                         const HeldFiles& held)
{
    WriteLine("(*) Creating BAT-file.");
    MacroValues values = form.valuesOfForm(state);
    const bool copy = CopyNeeded(values, config, state, form);
    LinkDirectory links;
    if (const int error = MakeLinks(config.BatchFile, held, form.linkNaming, links))
        StopOnIoError(error, Site::current());
    values.FullPath = form.linksPath(links);
    const std::vector<PlannedLine> lines = PlanLines(values, config, form, copy, held);
    for (const PlannedLine& planned : lines) {
        if (!planned.line.whole)
            return planned.name;
    }
    const bool isNew = !HostFileExists(config.BatchFile);
    TextFile batch;
    CreateText(batch, config.BatchFile);
    WriteLines(batch, lines, form);
    CloseText(batch);
    KeepLinks(links);
    if (form.newFileExecutable && isNew)
        MakeExecutable(config.BatchFile);
    return {};
}
