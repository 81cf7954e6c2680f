#include "app/setup_check.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/area_usable.h"
#include "app/refusal_texts.h"
#include "app/run_exits.h"
#include "app/script_templates.h"
#include "areas/area_walk.h"
#include "config/shell_config.h"
#include "platform/dos/errors.h"
#include "platform/dos/start.h"
#include "platform/dos/text_files.h"
#include "platform/host/host_directories.h"
#include "platform/host/host_drives.h"
#include "platform/host/host_file_facts.h"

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

// The record that the lookup takes for each echo name met so far: where it
// stands, its file one of the few that hold records.
struct FirstRecord {
    std::size_t file = 0;
    std::int64_t line = 0;
};
struct FirstRecords {
    std::unordered_map<std::string, FirstRecord> byName;
    std::vector<ShortText> files;
};

// The number of a record's file among those met so far.
std::size_t FileNumber(FirstRecords& first, const ShortText& file)
{
    for (std::size_t i = first.files.size(); i > 0; --i)
        if (first.files[i - 1] == file)
            return i - 1;
    first.files.push_back(file);
    return first.files.size() - 1;
}

// Notes the record as its name's first; else the first comes back.
const FirstRecord* EarlierRecord(FirstRecords& first, const ListedArea& listed)
{
    const auto [known, isFirst] = first.byName.try_emplace(listed.record.Area.Str());
    if (!isFirst)
        return &known->second;
    known->second = {FileNumber(first, listed.file), listed.areaLine};
    return nullptr;
}

// Room made at once for the names of a large table, which a map grown one
// rehash at a time would take longer to hold than the table takes to read.
constexpr std::size_t LargeTableEchoes = 1 << 16;

// "line 4", or of a record in another file of a fidoconfig, "/etc/fido/areas(4)".
ShortText PlaceOf(const FirstRecord& earlier, const FirstRecords& first, const ListedArea& listed)
{
    const ShortText& file = first.files[earlier.file];
    if (file == listed.file)
        return "line " + DecimalText(earlier.line);
    return file + "(" + DecimalText(earlier.line) + ")";
}

// The faults of the record's own lines, each told; true when the form
// finds a record with a directory for its echo, and its echo is the first
// of its name.
bool CheckRecordLines(const ListedArea& listed, FirstRecords& first, Tally& tally)
{
    const AreaRecord& area = listed.record;
    const ShortText at = "AREA [" + area.Area + "]";
    if (!listed.unreadable.empty()) {
        Tell(tally, ErrorAt(listed.file, listed.line, ShortText(listed.unreadable)));
        if (!area.Area.Empty())   // the lookup of its tag ends on this line
            EarlierRecord(first, listed);
        return false;
    }
    if (area.Area.Empty() && area.Path.Empty()) {
        Tell(tally, ErrorAt(listed.file, listed.line, "No [PATH] and no [AREA] for these lines"));
        return false;
    }
    if (area.Area.Empty()) {
        Tell(tally, ErrorAt(listed.file, listed.line, "No [AREA] for [PATH] " + area.Path));
        return false;
    }
    const bool passthrough = area.Flags == "PASSTHROUGH";
    if (area.Path.Empty() && !passthrough) {
        Tell(tally, ErrorAt(listed.file, listed.line, "No [PATH] for " + at));
        return false;
    }
    if (const FirstRecord* earlier = EarlierRecord(first, listed)) {
        Tell(tally, ErrorAt(listed.file, listed.areaLine,
                            at + " again: the lookup takes the one of " + PlaceOf(*earlier, first, listed)));
        return false;
    }
    if (area.Path.Empty()) {   // a passthrough echo of a fidoconfig without PassFileAreaDir
        Tell(tally, ErrorAt(listed.file, listed.line, at + " HAS NO DIRECTORY TO COPY INTO!"));
        return false;
    }
    return true;
}

// The record's faults, each told; true when the form takes its echo.
bool CheckRecord(const ShellConfig& config, const ListedArea& listed, FirstRecords& first, Tally& tally)
{
    if (!CheckRecordLines(listed, first, tally))
        return false;
    const AreaRecord& area = listed.record;
    const ShortText at = "AREA [" + area.Area + "]";
    bool usable = true;
    if (area.Downlinks.Empty()) {
        Tell(tally, ErrorAt(listed.file, listed.line, "DOWNLINK FOR " + at + " " + NotAssignedText(config.TblFormat)));
        usable = false;
    }
    CheckedPath echoDir;
    if (const ShortText why = AreaRefusal(area.Area, area, FormOfShell(config.BatShell), echoDir); !why.Empty()) {
        Tell(tally, ErrorAt(listed.file, listed.line, at + " " + why));
        usable = false;
    }
    return usable;
}

// A line of a fidoconfig at which the reading stopped: what follows it is
// not checked.
ShortText StoppedAt(const TableOutcome& outcome)
{
    return ErrorAt(ShortText(outcome.file), outcome.lineNumber,
                   ShortText(outcome.why) + " (the lines after it are not read)");
}

// False when the area list cannot be opened.
bool CheckAreaList(const ShellConfig& config, Tally& tally)
{
    FirstRecords first;
    first.byName.reserve(LargeTableEchoes);
    const ListingMemo memo;   // echoes side by side share their directories' reads
    const TableOutcome outcome = WalkAreaList(
        config.TableFile, config.TblFormat,
        [&](const ListedArea& listed) {
            ++tally.echoes;
            if (CheckRecord(config, listed, first, tally))
                ++tally.usable;
        },
        [&](const TableOutcome& unreadable) {
            Tell(tally, ErrorAt(ShortText(unreadable.file), unreadable.lineNumber, ShortText(unreadable.why)));
        });
    if (outcome.status == TableStatus::NotOpened) {
        Tell(tally, "(!) Can`t open " + config.TableFile + " !");
        return false;
    }
    if (outcome.status == TableStatus::LineUnreadable)
        Tell(tally, StoppedAt(outcome));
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
