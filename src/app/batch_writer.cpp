#include "app/batch_writer.h"

#include <vector>

#include "app/form_state.h"
#include "platform/dos/text_files.h"
#include "platform/host/host_file_facts.h"
#include "platform/text/text_utils.h"

namespace {

// A copy onto itself empties the file, so the Copy line is left out whenever
// the file already lies in the echo's directory, however the two are spelt;
// COMPAREPATH's own exact comparison is kept for the setups that rely on it.
bool CopyNeeded(const MacroValues& values, const BatchForm& form)
{
    if (Config.ComparePath && values.FullPath == values.EchoPath + form.separator)
        return false;
    return !form.sameDirectory(values.FullPath, values.EchoPath);
}

struct PlannedLine {
    const char* name;
    ExpandedLine line;
};

std::vector<PlannedLine> PlanLines(const MacroValues& values, const BatchForm& form)
{
    std::vector<PlannedLine> lines;
    if (CopyNeeded(values, form))
        lines.push_back({"Copy", ExpandMacros(Config.CopyTemplate, values, BatchLineKind::Copy, form)});
    lines.push_back({"Put", ExpandMacros(Config.PutTemplate, values, BatchLineKind::Put, form)});
    if (Config.FixFile)
        lines.push_back({"Fix", ExpandMacros(Config.FixTemplate, values, BatchLineKind::Fix, form)});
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

ShortText WriteBatchFile(const BatchForm& form)
{
    WriteLine("(*) Creating BAT-file.");
    const std::vector<PlannedLine> lines = PlanLines(form.valuesOfForm(), form);
    for (const PlannedLine& planned : lines) {
        if (!planned.line.whole)
            return planned.name;
    }
    const bool isNew = !HostFileExists(Config.BatchFile);
    TextFile batch;
    CreateText(batch, Config.BatchFile);
    WriteLines(batch, lines, form);
    CloseText(batch);
    if (form.newFileExecutable && isNew)
        MakeExecutable(Config.BatchFile);
    return {};
}
