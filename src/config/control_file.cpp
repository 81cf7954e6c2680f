#include "config/control_file.h"

#include <cstdint>

#include "platform/dos/directories.h"
#include "platform/dos/errors.h"
#include "platform/dos/text_files.h"
#include "platform/text/text_utils.h"

namespace {

const ShortText ControlFileName = "KELMOPAD.CTL";

struct ControlLine {
    ShortText keyword;    // upper-cased
    ShortText rawValue;   // the rest of the line, with its separating blank
};

ControlLine SplitControlLine(const ShortText& line)
{
    const ShortText keyword = CutAt(line, ' ');
    return {UpperCase(keyword), Copy(line, keyword.Length() + 1, ShortText::MaxLength)};
}

ShortText PathValue(const ShortText& raw)
{
    return CutAt(CutAt(Trim(raw), ' '), ';');
}

bool SwitchValue(const ShortText& raw)
{
    return !(Trim(UpperCase(CutAt(Trim(raw), ';'))) == "NO");
}

ShortText TemplateValue(const ShortText& raw)
{
    return CutAt(Trim(raw), ';');
}

ShortText WithoutTrailingBackslash(ShortText path)
{
    if (!path.Empty() && path.Last() == '\\')
        DropLast(path);
    return path;
}

// A relative table or batch file name lies in the echo processor's directory.
ShortText CompletedPath(const ShortText& path, const ShortText& processorDir)
{
    return Pos('\\', path) == 0 ? processorDir + "\\" + path : path;
}

// The current directory as the processor's directory: a drive's root comes
// without its backslash, so that appending "\" and a name gives one backslash.
ShortText CurrentProcessorDir()
{
    return WithoutTrailingBackslash(GetCurrentDir());
}

// Sets the field that the keyword names; false for a keyword that names none.
bool SetControlKey(ShellConfig& config, const ControlLine& line)
{
    const ShortText& key = line.keyword;
    const ShortText& raw = line.rawValue;
    if (key == "KELMO_DIR")
        config.ProcessorDir = WithoutTrailingBackslash(PathValue(raw));
    else if (key == "TBL_FILE")
        config.TableFile = CompletedPath(PathValue(raw), config.ProcessorDir);
    else if (key == "BAT_FILE")
        config.BatchFile = CompletedPath(PathValue(raw), config.ProcessorDir);
    else if (key == "FIXFILE")
        config.FixFile = SwitchValue(raw);
    else if (key == "SOUND")
        config.Sound = SwitchValue(raw);
    else if (key == "COMPAREPATH")
        config.ComparePath = SwitchValue(raw);
    else if (key == "DIZ")
        config.Diz = SwitchValue(raw);
    else if (key == "COPY")
        config.CopyTemplate = TemplateValue(raw);
    else if (key == "PUT")
        config.PutTemplate = TemplateValue(raw);
    else if (key == "FIX")
        config.FixTemplate = TemplateValue(raw);
    else
        return false;
    return true;
}

[[noreturn]] void EndControlFileRun(const ShortText& startDir)
{
    ChangeDir(startDir);
    ExitProgram(1);
}

[[noreturn]] void FailMissingControlFile(const ShortText& startDir)
{
    WriteLine("(!) Not found KELMOPAD.CTL !");
    WriteLine("(@) Program terminated with errorlevel 1.");
    WriteLine("(@) Thanks for use Kelmo Shell v2.0beta 12.11.96 !");
    ChangeDir(startDir);
    ExitOnPath(ControlFileName, 1);
}

void RequireTemplate(const ShortText& value, const ShortText& name, const ShortText& startDir)
{
    if (!value.Empty())
        return;
    WriteLine("(!) Error in KELMOPAD.CTL : Not assigned \"" + name + "\" command!");
    EndControlFileRun(startDir);
}

void ApplyDefaults(ShellConfig& config)
{
    if (config.ProcessorDir.Empty())
        config.ProcessorDir = CurrentProcessorDir();
    if (config.TableFile.Empty())
        config.TableFile = config.ProcessorDir + "\\KELMO.TBL";
    if (config.BatchFile.Empty())
        config.BatchFile = config.ProcessorDir + "\\$KELMO$.BAT";
}

} // namespace

void ReadControlFile(ShellConfig& config, const ShortText& startDir)
{
    WriteLine("(*) Reading KELMOPAD.CTL.");
    TextFile control;
    OpenText(control, ControlFileName, IoMode::Unchecked);
    if (TakeIoError() != 0)
        FailMissingControlFile(startDir);

    std::int64_t lineNumber = 0;
    config.FixFile = true;
    config.ProcessorDir = CurrentProcessorDir();
    while (!AtEnd(control)) {
        ++lineNumber;
        const ShortText line = Trim(ReadLine(control));
        if (line.Empty() || line.First() == ';')
            continue;
        if (!SetControlKey(config, SplitControlLine(line)))
            WriteLine("(!) Error in KELMOPAD.CTL(" + DecimalText(lineNumber) + ") : No command !");
    }
    CloseText(control);

    RequireTemplate(config.FixTemplate, "Fix", startDir);
    RequireTemplate(config.CopyTemplate, "Copy", startDir);
    RequireTemplate(config.PutTemplate, "Put", startDir);
    ApplyDefaults(config);
}
