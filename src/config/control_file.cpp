#include "config/control_file.h"

#include <cstdint>
#include <cstdlib>

#include "platform/dos/directories.h"
#include "platform/dos/errors.h"
#include "platform/dos/text_files.h"
#include "platform/text/text_utils.h"

namespace {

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

// DOS or SH, case-blind; false for any other value.
bool ShellValue(const ShortText& raw, BatchShell& shell)
{
    const ShortText value = Trim(UpperCase(CutAt(Trim(raw), ';')));
    if (value == "DOS")
        shell = BatchShell::Dos;
    else if (value == "SH")
        shell = BatchShell::Sh;
    else
        return false;
    return true;
}

// KELMO or FIDOCONFIG, case-blind; false for any other value.
bool FormatValue(const ShortText& raw, TableFormat& format)
{
    const ShortText value = Trim(UpperCase(CutAt(Trim(raw), ';')));
    if (value == "KELMO")
        format = TableFormat::Kelmo;
    else if (value == "FIDOCONFIG")
        format = TableFormat::Fidoconfig;
    else
        return false;
    return true;
}

// Why a line sets nothing.
constexpr const char* NoCommand = "No command";
constexpr const char* NoShell = "BAT_SHELL is DOS or SH";
constexpr const char* NoFormat = "TBL_FORMAT is KELMO or FIDOCONFIG";

// Sets the field that the keyword names; else says why the line sets none.
const char* SetControlKey(ShellConfig& config, const ControlLine& line)
{
    const ShortText& key = line.keyword;
    const ShortText& raw = line.rawValue;
    if (key == "KELMO_DIR")
        config.ProcessorDir = WithoutTrailingBackslash(PathValue(raw));
    else if (key == "TBL_FILE")
        config.TableFile = CompletedPath(config.TableFileGiven = PathValue(raw), config.ProcessorDir);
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
    else if (key == "BAT_SHELL")
        return ShellValue(raw, config.BatShell) ? nullptr : NoShell;
    else if (key == "TBL_FORMAT")
        return FormatValue(raw, config.TblFormat) ? nullptr : NoFormat;
    else
        return NoCommand;
    return nullptr;
}

// The first template of the order Fix, Copy, Put that is not assigned.
ShortText MissingTemplate(const ShellConfig& config)
{
    if (config.FixTemplate.Empty())
        return "Fix";
    if (config.CopyTemplate.Empty())
        return "Copy";
    if (config.PutTemplate.Empty())
        return "Put";
    return {};
}

// A fidoconfig file is named by a host path, or by a DOS path as the area
// table is; without TBL_FILE it is where the ticker looks for it.
ShortText FidoconfigPath(const ShellConfig& config)
{
    if (config.TableFileGiven.Empty()) {
        const char* named = std::getenv("FIDOCONFIG");
        return named != nullptr && *named != '\0' ? ShortText(named) : ShortText("/etc/fido/config");
    }
    return config.TableFileGiven.First() == '/' ? config.TableFileGiven : config.TableFile;
}

void ApplyDefaults(ShellConfig& config)
{
    if (config.ProcessorDir.Empty())
        config.ProcessorDir = CurrentProcessorDir();
    if (config.TblFormat == TableFormat::Fidoconfig)
        config.TableFile = FidoconfigPath(config);
    if (config.TableFile.Empty())
        config.TableFile = config.ProcessorDir + "\\KELMO.TBL";
    if (config.BatchFile.Empty())
        config.BatchFile = config.ProcessorDir + "\\$KELMO$.BAT";
}

} // namespace

ControlFileOutcome ReadControlFile(ShellConfig& config)
{
    WriteLine("(*) Reading KELMOPAD.CTL.");
    TextFile control;
    OpenText(control, ControlFileName, IoMode::Unchecked);
    if (TakeIoError() != 0)
        return {ControlFileStatus::NotFound, {}};

    std::int64_t lineNumber = 0;
    config.FixFile = true;
    config.ProcessorDir = CurrentProcessorDir();
    while (!AtEnd(control)) {
        ++lineNumber;
        const ShortText line = Trim(ReadLine(control));
        if (line.Empty() || line.First() == ';')
            continue;
        if (const char* why = SetControlKey(config, SplitControlLine(line)))
            WriteLine("(!) Error in KELMOPAD.CTL(" + DecimalText(lineNumber) + ") : " + why + " !");
    }
    CloseText(control);

    if (const ShortText missing = MissingTemplate(config); !missing.Empty())
        return {ControlFileStatus::TemplateMissing, missing};
    ApplyDefaults(config);
    return {};
}
