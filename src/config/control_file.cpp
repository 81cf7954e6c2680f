#include "config/control_file.h"

#include <cstdint>
#include <cstdlib>

#include "platform/dos/directories.h"
#include "platform/dos/errors.h"
#include "platform/dos/text_files.h"
#include "platform/text/text_utils.h"

namespace {

ControlLine SplitControlLine(const ShortText& line, std::int64_t number)
{
    const ShortText keyword = CutAt(line, ' ');
    return {UpperCase(keyword), Copy(line, keyword.Length() + 1, ShortText::MaxLength), number};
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

// A value that names one of its keyword's choices: up to its ";", upper-cased.
ShortText ChoiceOf(const ShortText& raw)
{
    return Trim(UpperCase(CutAt(Trim(raw), ';')));
}

// DOS or SH, case-blind; false for any other value.
bool ShellValue(const ShortText& raw, BatchShell& shell)
{
    const ShortText value = ChoiceOf(raw);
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
    const ShortText value = ChoiceOf(raw);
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

const char* SetProcessorDir(ShellConfig& config, const ControlLine& line)
{
    config.ProcessorDir = WithoutTrailingBackslash(PathValue(line.rawValue));
    return nullptr;
}

const char* SetBatchFile(ShellConfig& config, const ControlLine& line)
{
    config.BatchFile = CompletedPath(PathValue(line.rawValue), config.ProcessorDir);
    return nullptr;
}

template <bool ShellConfig::*field>
const char* SetSwitch(ShellConfig& config, const ControlLine& line)
{
    config.*field = SwitchValue(line.rawValue);
    return nullptr;
}

const char* SetBatShell(ShellConfig& config, const ControlLine& line)
{
    return ShellValue(line.rawValue, config.BatShell) ? nullptr : NoShell;
}

const char* SetTblFormat(ShellConfig& config, const ControlLine& line)
{
    return FormatValue(line.rawValue, config.TblFormat) ? nullptr : NoFormat;
}

// The table's name is also kept as written: a fidoconfig file may be
// named by a host path, which no DOS directory completes.
const char* SetTableFile(ShellConfig& config, const ControlLine& line)
{
    config.TableFileGiven = PathValue(line.rawValue);
    config.TableFile = CompletedPath(config.TableFileGiven, config.ProcessorDir);
    return nullptr;
}

// A template keeps the number of its line, for the errors that name it.
template <ShortText ShellConfig::*field, std::int64_t ShellConfig::*fieldLine>
const char* SetTemplate(ShellConfig& config, const ControlLine& line)
{
    config.*field = TemplateValue(line.rawValue);
    config.*fieldLine = line.number;
    return nullptr;
}

const ControlKeyword KeywordRows[] = {
    {"KELMO_DIR", SetProcessorDir},
    {"TBL_FILE", SetTableFile},
    {"BAT_FILE", SetBatchFile},
    {"FIXFILE", SetSwitch<&ShellConfig::FixFile>},
    {"SOUND", SetSwitch<&ShellConfig::Sound>},
    {"COMPAREPATH", SetSwitch<&ShellConfig::ComparePath>},
    {"DIZ", SetSwitch<&ShellConfig::Diz>},
    {"BAT_SHELL", SetBatShell},
    {"TBL_FORMAT", SetTblFormat},
    {"COPY", SetTemplate<&ShellConfig::CopyTemplate, &ShellConfig::CopyLine>},
    {"PUT", SetTemplate<&ShellConfig::PutTemplate, &ShellConfig::PutLine>},
    {"FIX", SetTemplate<&ShellConfig::FixTemplate, &ShellConfig::FixLine>},
};

} // namespace

const std::span<const ControlKeyword> ControlKeywords = KeywordRows;

namespace {

// Sets the field that the keyword names; else says why the line sets none.
const char* SetControlKey(ShellConfig& config, const ControlLine& line)
{
    for (const ControlKeyword& known : ControlKeywords) {
        if (line.keyword == known.name)
            return known.set(config, line);
    }
    return NoCommand;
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

std::vector<ShortText> MissingTemplates(const ShellConfig& config)
{
    std::vector<ShortText> missing;
    if (config.FixTemplate.Empty())
        missing.push_back("Fix");
    if (config.CopyTemplate.Empty())
        missing.push_back("Copy");
    if (config.PutTemplate.Empty())
        missing.push_back("Put");
    return missing;
}

ShortText ControlLineError(const ControlSource& source, std::int64_t lineNumber, const ShortText& why)
{
    return "(!) Error in " + source.name + "(" + DecimalText(lineNumber) + ") : " + why + " !";
}

ControlFileOutcome ReadControlFile(ShellConfig& config, const ControlSource& source)
{
    WriteLine("(*) Reading " + source.name + ".");
    TextFile control;
    if (source.hostPath)
        OpenHostText(control, source.name.Str(), IoMode::Unchecked);
    else
        OpenText(control, source.name, IoMode::Unchecked);
    if (TakeIoError() != 0)
        return {ControlFileStatus::NotFound, {}, 0, {}, 0};

    std::int64_t lineNumber = 0;
    std::int64_t told = 0;
    config.FixFile = true;
    config.ProcessorDir = CurrentProcessorDir();
    while (!AtEnd(control)) {
        ++lineNumber;
        const ShortText line = Trim(ReadLine(control));
        if (line.Empty() || line.First() == ';')
            continue;
        if (const char* why = SetControlKey(config, SplitControlLine(line, lineNumber))) {
            ++told;
            WriteLine(ControlLineError(source, lineNumber, why));
        }
    }
    CloseText(control);

    // The defaults come first, so that a check of the setup goes on with them.
    ApplyDefaults(config);
    if (const std::vector<ShortText> missing = MissingTemplates(config); !missing.empty())
        return {ControlFileStatus::TemplateMissing, missing.front(), 0, {}, told};
    return {ControlFileStatus::Read, {}, 0, {}, told};
}
