#include "app/setup_check.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/area_usable.h"
#include "app/run_exits.h"
#include "app/script_templates.h"
#include "areas/area_walk.h"
#include "config/shell_config.h"
#include "platform/dos/directories.h"
#include "platform/dos/errors.h"
#include "platform/dos/start.h"
#include "platform/dos/text_files.h"
#include "platform/host/host_directories.h"
#include "platform/host/host_drives.h"
#include "platform/host/host_file_facts.h"
#include "platform/text/text_utils.h"

namespace {

const ShortText DriveMap = "KELMOPAD_DRIVES";

struct Tally {
    std::int64_t echoes = 0;
    std::int64_t usable = 0;
    std::int64_t problems = 0;
};

void Tell(Tally& tally, const ShortText& line)
{
    WriteLine(line);
    ++tally.problems;
}

// "(!) Error in FILE(LINE) : TEXT", as the control file's own lines read.
ShortText ErrorAt(const ShortText& file, std::int64_t line, const ShortText& text)
{
    return "(!) Error in " + file + "(" + DecimalText(line) + ") : " + text;
}

ShortText ErrorIn(const ShortText& file, const ShortText& text)
{
    return "(!) Error in " + file + " : " + text;
}

// The echoes met so far by name, with the line of the first record of each.
using FirstRecords = std::unordered_map<std::string, std::int64_t>;

// Room made at once for the names of a large table, which a map grown one
// rehash at a time would take longer to hold than the table takes to read.
constexpr std::size_t LargeTableEchoes = 1 << 16;

// The record's own faults, each told; true when the form takes its echo.
bool CheckRecord(const ShellConfig& config, const ListedArea& listed, FirstRecords& first, Tally& tally)
{
    const AreaRecord& area = listed.record;
    const ShortText at = "AREA [" + area.Area + "]";
    if (area.Area.Empty() && area.Path.Empty()) {
        Tell(tally, ErrorAt(listed.file, listed.line, "No [PATH] and no [AREA] for these lines"));
        return false;
    }
    if (area.Area.Empty()) {
        Tell(tally, ErrorAt(listed.file, listed.line, "No [AREA] for [PATH] " + area.Path));
        return false;
    }
    if (area.Path.Empty()) {
        Tell(tally, ErrorAt(listed.file, listed.line, "No [PATH] for " + at));
        return false;
    }
    const auto [known, isFirst] = first.try_emplace(area.Area.Str(), listed.areaLine);
    if (!isFirst) {
        Tell(tally, ErrorAt(listed.file, listed.areaLine,
                            at + " again: the lookup takes the one of line " + DecimalText(known->second)));
        return false;
    }
    bool usable = true;
    if (area.Downlinks.Empty()) {
        Tell(tally, ErrorAt(listed.file, listed.line, "DOWNLINK FOR " + at + " NOT ASSIGNED IN KELMO.TBL!"));
        usable = false;
    }
    CheckedPath echoDir;
    if (const ShortText why = AreaRefusal(area.Area, area.Path, FormOfShell(config.BatShell), echoDir);
        !why.Empty()) {
        Tell(tally, ErrorAt(listed.file, listed.line, at + " " + why));
        usable = false;
    }
    return usable;
}

// False when the area list cannot be opened.
bool CheckAreaList(const ShellConfig& config, Tally& tally)
{
    FirstRecords first;
    first.reserve(LargeTableEchoes);
    const ListingMemo memo;   // echoes side by side share their directories' reads
    const TableOutcome outcome = WalkAreaList(config.TableFile, [&](const ListedArea& listed) {
        ++tally.echoes;
        if (CheckRecord(config, listed, first, tally))
            ++tally.usable;
    });
    if (outcome.status == TableStatus::NotOpened) {
        Tell(tally, "(!) Can`t open " + config.TableFile + " !");
        return false;
    }
    return true;
}

void CheckDriveMap(Tally& tally)
{
    if (!DriveMapGiven())
        Tell(tally, ErrorIn(DriveMap, "not set, so C: is the host's root /"));
    for (const std::string& entry : MissingDriveEntries())
        Tell(tally, ErrorIn(DriveMap, ShortText(entry) + " names no directory"));
}

// The run writes the batch file beside the old one, or in its place.
void CheckBatchDirectory(const ShellConfig& config, const ControlSource& control, Tally& tally)
{
    const int error = CreationError(config.BatchFile);
    const ShortText what = "BAT-file " + config.BatchFile;
    if (error == ErrAccessDenied)
        Tell(tally, ErrorIn(control.name, what + ": its directory is not writable"));
    else if (error != 0)
        Tell(tally, ErrorIn(control.name, what + ": its directory is not found"));
}

[[noreturn]] void EndCheck(const Tally& tally, const ShortText& failedPath)
{
    WriteLine("(@) " + DecimalText(tally.echoes) + (tally.echoes == 1 ? " echo, " : " echoes, ") +
              DecimalText(tally.usable) + " usable");
    const int status = tally.problems == 0 ? 0 : 1;
    if (failedPath.Empty())
        ExitProgram(status);
    ExitOnPath(failedPath, status);
}

} // namespace

void CheckSetup(const ControlSource& control, ShellConfig& config)
{
    StartDosServices();
    Tally tally;
    const ControlFileOutcome read = ReadControlFile(config, control);
    tally.problems += read.linesTold;
    if (read.status == ControlFileStatus::NotFound) {
        Tell(tally, "(!) Not found " + control.name + " !");
        EndCheck(tally, control.name);
    }
    for (const ShortText& missing : MissingTemplates(config))
        Tell(tally, NotAssignedLine(control, missing));
    if (const ControlFileOutcome templates = CheckScriptTemplates(config); templates.status != ControlFileStatus::Read)
        Tell(tally, TemplateRefusedLine(control, templates));
    CheckDriveMap(tally);
    CheckBatchDirectory(config, control, tally);
    const bool listRead = CheckAreaList(config, tally);
    EndCheck(tally, listRead ? ShortText() : config.TableFile);
}
