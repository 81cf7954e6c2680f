#include "app/batch_writer.h"

#include <vector>

#include "app/batch_line.h"
#include "app/form_state.h"
#include "config/shell_config.h"
#include "platform/dos/paths.h"
#include "platform/dos/text_files.h"
#include "platform/host/file_check.h"
#include "platform/text/text_utils.h"

namespace {

// Blanks become "_", and so do quotes, the characters that would redirect
// or pipe a batch line and the control characters (a Tab splits the
// argument as a blank does), so that a description stays one word of its
// command.
ShortText DescriptionWord(ShortText text)
{
    for (int i = 1; i <= text.Length(); ++i) {
        const char c = text.At(i);
        if (c == ' ' || c == '"' || c == '<' || c == '>' || c == '|' || IsControlChar(c))
            text.chars[i - 1] = '_';
    }
    return text;
}

MacroValues ValuesOfForm()
{
    const PathParts parts = SplitPath(Left(Form.FilePath, LongestPath));
    return {parts.Dir, Form.EchoPath, parts.Name + parts.Ext, DescriptionWord(Form.Description), Form.EchoName};
}

// A copy onto itself empties the file, so the Copy line is left out whenever
// the file already lies in the echo's directory, however the two are spelt;
// COMPAREPATH's own exact comparison is kept for the setups that rely on it.
bool CopyNeeded(const MacroValues& values)
{
    if (Config.ComparePath && values.FullPath == values.EchoPath + "\\")
        return false;
    return !SameHostDirectory(values.FullPath, values.EchoPath);
}

struct PlannedLine {
    const char* name;
    ExpandedLine line;
};

std::vector<PlannedLine> PlanLines(const MacroValues& values)
{
    std::vector<PlannedLine> lines;
    if (CopyNeeded(values))
        lines.push_back({"Copy", ExpandMacros(Config.CopyTemplate, values, false, false)});
    lines.push_back({"Put", ExpandMacros(Config.PutTemplate, values, true, true)});
    if (Config.FixFile)
        lines.push_back({"Fix", ExpandMacros(Config.FixTemplate, values, !values.Description.Empty(), true)});
    return lines;
}

} // namespace

ExpandedLine ExpandMacros(const ShortText& commandTemplate, const MacroValues& values, bool withDescription,
                          bool withFileEcho)
{
    BatchLine line = StartBatchLine(UpperCase(commandTemplate));
    ReplaceMacro(line, "@FULLPATH", values.FullPath);
    ReplaceMacro(line, "@ECHOPATH", values.EchoPath);
    ReplaceMacro(line, "@FILENAME", values.FileName);
    if (withDescription)
        ReplaceMacro(line, "@DESCRIPTION", values.Description, LineSource::Description);
    if (withFileEcho)
        ReplaceMacro(line, "@FILEECHO", values.FileEcho);
    ExpandedLine expanded;
    expanded.whole = FinishBatchLine(line, expanded.text);
    return expanded;
}

ShortText WriteBatchFile()
{
    WriteLine("(*) Creating BAT-file.");
    const std::vector<PlannedLine> lines = PlanLines(ValuesOfForm());
    for (const PlannedLine& planned : lines) {
        if (!planned.line.whole)
            return planned.name;
    }
    TextFile batch;
    CreateText(batch, Config.BatchFile);
    for (const PlannedLine& planned : lines) {
        WriteText(batch, planned.line.text);
        EndLine(batch);
    }
    CloseText(batch);
    return {};
}
