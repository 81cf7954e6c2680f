#include "app/batch_form.h"

#include "browser/file_browser.h"
#include "platform/dos/directories.h"
#include "platform/dos/errors.h"
#include "platform/dos_rules/paths.h"
#include "platform/dos/file_entry.h"
#include "platform/host/host_file_facts.h"
#include "platform/text/host_text_cells.h"
#include "platform/text/text_utils.h"
#include "ui/form_layout.h"
#include "ui/host_line_editor.h"
#include "ui/line_editor.h"

namespace {

constexpr std::size_t HostPathLimit = 4095;        // the longest path the host takes
constexpr std::size_t NoticePathCells = 30;         // what the notice's first line holds between FILE " and "

// The DOS form: short texts of DOS paths, shown as they are.

KeyCode EditDosPath(std::int16_t firstCol, std::int16_t lastCol, std::int16_t row, std::string& path,
                    std::uint8_t attr)
{
    ShortText text(path);
    const KeyCode key = EditLine(firstCol, lastCol, row, text, attr, true);
    path = text.Str();
    return key;
}

ShortText DosShownPath(const std::string& path, int)
{
    return ShortText(path);
}

ShortText DosNoticePath(const std::string& path)
{
    return UpperCase(ShortText(path));
}

// Cut back to its directory, without the closing backslash; a root keeps
// it, since "C:" alone names the drive's current directory.
std::string DosDirectoryPart(const std::string& path)
{
    ShortText dir(path);
    while (!dir.Empty() && dir.Last() != '\\')
        DropLast(dir);
    const bool root = dir.Length() == 1 || (dir.Length() == 3 && dir.At(2) == ':');
    if (!root)
        DropLast(dir);
    return dir.Str();
}

// The echo's directory by its DOS path, which a fidoconfig's host path was
// turned into when its record was read.
CheckedPath CheckDosEchoDir(ShortText areaPath, const std::string&)
{
    return CheckDirectoryPath(areaPath);
}

std::string DosEchoDirField(const CheckedPath& echoDir)
{
    return echoDir.dosPath.Str();
}

bool DosDirectoryFound(std::string& dir, const ShortText& startDir)
{
    ChangeDir(ShortText(dir), IoMode::Unchecked);
    if (TakeIoError() != 0)
        return false;
    ChangeDir(startDir);
    return true;
}

// A file is taken when an entry matches its path and the DOS environment
// that runs the batch file reaches that very entry by the same path. The
// field then holds the file's full DOS path, which the batch lines name.
FileTest TestDosFile(const std::string& fieldPath, NameSource source)
{
    const ShortText path(fieldPath);
    FileTest test;
    // A control character stands in no DOS path, and no batch line may carry one raw.
    const int found = HoldsControlChar(path) ? ErrFileNotFound : SearchFirst(path, AnyFileAttrs, test.info);
    if (found == ErrTooManyOpenFiles)
        StopOnIoError(found, Site::current());
    // The search takes no path past the DOS limits: such a file, chosen in a
    // deep directory, is one the batch file cannot name.
    if (found != 0)
        return {CheckPathLimits(path.View()) != 0 ? NameFault::TooLong : NameFault::NotFound, {}, {}, {}, {}};
    const CheckedPath file = CheckFilePath(path, source);
    if (file.fault != NameFault::None)
        return {file.fault, {}, {}, {}, {}};
    test.fieldPath = file.dosPath.Str();
    test.hostFile = file.hostPath;
    test.files = file.files;
    if (SearchFirst(file.dosPath, AnyFileAttrs, test.info) != 0)
        return {NameFault::NotFound, {}, {}, {}, {}};
    return test;
}

std::string DosLinksPath(const LinkDirectory& links)
{
    return links.dosDir.Str();
}

bool SameDosDirectory(const std::string& a, const std::string& b)
{
    return SameHostDirectory(ShortText(a), ShortText(b));
}

// The shell form: host paths of any length, shown in the locale's encoding.

KeyCode EditHostPath(std::int16_t firstCol, std::int16_t lastCol, std::int16_t row, std::string& path,
                     std::uint8_t attr)
{
    return EditHostLine(firstCol, lastCol, row, path, HostPathLimit, attr, true);
}

ShortText HostShownPath(const std::string& path, int width)
{
    return HostCellsCut(path, width);
}

std::string CellText(const std::vector<HostCell>& cells, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to; ++i)
        text += cells[i].cell;
    return text;
}

// A path too long for the notice keeps its start and its file name, cut in
// the middle as the notice cuts a DOS path's line: its first 17 and last 17
// characters, "FILE \"" and the closing quote among them.
ShortText HostNoticePath(const std::string& path)
{
    const std::vector<HostCell> cells = HostCells(path);
    if (cells.size() <= NoticePathCells)
        return ShortText(CellText(cells, 0, cells.size()));
    const std::string cut = "...";
    const std::size_t head = 11;
    const std::size_t tail = NoticePathCells - cut.size() - head;
    return ShortText(CellText(cells, 0, head) + cut + CellText(cells, cells.size() - tail, cells.size()));
}

// Cut back to its directory: the root stays "/".
std::string HostDirectoryPart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The echo's directory by the host path a fidoconfig names, as it is
// spelt; an area table's PATH otherwise.
CheckedPath CheckHostEchoDir(ShortText areaPath, const std::string& hostDir)
{
    return hostDir.empty() ? CheckHostDirectory(areaPath) : CheckNamedHostDirectory(hostDir);
}

std::string HostEchoDirField(const CheckedPath& echoDir)
{
    return echoDir.hostPath;
}

bool HostDirectoryFound(std::string& dir, const ShortText&)
{
    const std::string found = HostDirectory(dir);
    if (found.empty())
        return false;
    dir = found;
    return true;
}

// The host browser leaves the current directory alone.
BrowseEnd BrowseHostPath(std::string& path, const ShortText&)
{
    return BrowseHostFiles(path);
}

std::string HostLinksPath(const LinkDirectory& links)
{
    return links.hostDir;
}

FileTest TestHostFile(const std::string& fieldPath, NameSource)
{
    const CheckedPath file = CheckHostFile(fieldPath);
    if (file.fault != NameFault::None)
        return {file.fault, {}, {}, {}, {}};
    FileTest test{NameFault::None, file.hostPath, file.hostPath, {}, file.files};
    if (!HostFileEntry(file.hostPath, test.info))
        return {NameFault::NotFound, {}, {}, {}, {}};
    return test;
}

const BatchForm DosForm = {
    .editPath = EditDosPath,
    .shownPath = DosShownPath,
    .noticePath = DosNoticePath,
    .directoryPart = DosDirectoryPart,
    .checkEchoDir = CheckDosEchoDir,
    .echoDirField = DosEchoDirField,
    .separator = '\\',
    .directoryFound = DosDirectoryFound,
    .browse = BrowseDosFiles,
    .testFile = TestDosFile,
    .valuesOfForm = DosMacroValues,
    .expandLine = ExpandDosLine,
    .fileStart = "",
    .lineEnd = "\r\n",
    .sameDirectory = SameDosDirectory,
    .newFileExecutable = false,
    .linkNaming = LinkNaming::DosNames,
    .linksPath = DosLinksPath,
    .guardsTheCopy = true,
};

const BatchForm ShellForm = {
    .editPath = EditHostPath,
    .shownPath = HostShownPath,
    .noticePath = HostNoticePath,
    .directoryPart = HostDirectoryPart,
    .checkEchoDir = CheckHostEchoDir,
    .echoDirField = HostEchoDirField,
    .separator = '/',
    .directoryFound = HostDirectoryFound,
    .browse = BrowseHostPath,
    .testFile = TestHostFile,
    .valuesOfForm = HostMacroValues,
    .expandLine = ExpandScriptLine,
    .fileStart = "#!/bin/sh\nset -e\n",
    .lineEnd = "\n",
    .sameDirectory = SameDirectoryOnHost,
    .newFileExecutable = true,
    .linkNaming = LinkNaming::HostNames,
    .linksPath = HostLinksPath,
    .guardsTheCopy = false,
};

} // namespace

const BatchForm& DosBatchForm()
{
    return DosForm;
}

const BatchForm& ShellScriptForm()
{
    return ShellForm;
}

const BatchForm& FormOfShell(BatchShell shell)
{
    return shell == BatchShell::Sh ? ShellForm : DosForm;
}
