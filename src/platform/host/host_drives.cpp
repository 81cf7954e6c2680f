// The drive map from KELMOPAD_DRIVES and the start drive.

#include "platform/host/host_drives.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/host/lexical_paths.h"
#include "platform/text/text_utils.h"

namespace {

constexpr const char* MapVariable = "KELMOPAD_DRIVES";

std::array<HostDrive, LastDrive + 1> Drives;
std::vector<std::string> Missing;
int Current = FirstHardDrive;

std::string RealDirectory(const std::string& path)
{
    const std::string resolved = RealHostPath(path);
    return IsHostDirectory(resolved) ? resolved : std::string();
}

std::string HostWorkingDirectory()
{
    char path[PATH_MAX];
    if (getcwd(path, sizeof path) == nullptr)
        return "/";
    return path;
}

// Whether the directory holds what looks like a further entry: ":", "," or
// a blank, then a drive letter and "=". Two entries run together, with the
// wrong separator typed between them, would else map the first letter to a
// directory that holds the second entry.
bool HoldsFurtherEntry(std::string_view dir)
{
    for (std::size_t i = 0; i + 2 < dir.size(); ++i) {
        const bool separator = dir[i] == ':' || dir[i] == ',' || dir[i] == ' ';
        if (separator && DriveOfLetter(dir[i + 1]) != 0 && dir[i + 2] == '=')
            return true;
    }
    return false;
}

// One entry "LETTER=DIRECTORY"; false when it is not of that form, names a
// letter twice or runs into a further entry.
bool TakeMapEntry(std::string_view entry, std::array<bool, LastDrive + 1>& named)
{
    if (entry.size() < 3 || entry[1] != '=' || HoldsFurtherEntry(entry.substr(2)))
        return false;
    const int drive = DriveOfLetter(entry[0]);
    if (drive == 0 || named[drive])
        return false;
    named[drive] = true;
    HostDrive& target = Drives[drive];
    target.root = RealDirectory(std::string(entry.substr(2)));
    target.valid = !target.root.empty();
    if (!target.valid)
        Missing.emplace_back(entry);
    if (target.root == "/")
        target.root.clear();
    return true;
}

// A drive map entry marks its letter taken even when its directory is
// missing: such a letter is an invalid drive, not a free one. Empty, or the
// line that names a malformed entry.
std::string ReadDriveMap(std::array<bool, LastDrive + 1>& named)
{
    const char* map = std::getenv(MapVariable);
    if (map == nullptr)
        return {};
    std::string_view rest = map;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view entry = rest.substr(0, end);
        if (!entry.empty() && !TakeMapEntry(entry, named))
            return "(!) Bad drive map entry \"" + std::string(entry) + "\" in " + MapVariable + ".";
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return {};
}

std::string MapHostRoot(std::array<bool, LastDrive + 1>& named)
{
    for (int drive = FirstHardDrive; drive <= LastDrive; ++drive) {
        if (!named[drive]) {
            named[drive] = true;
            Drives[drive].valid = true;
            return {};
        }
    }
    return std::string("(!) No free drive letter for the host root in ") + MapVariable + ".";
}

// Whether a drive's directory (empty for the host's root) holds an absolute
// host path.
bool RootHolds(const std::string& root, const std::string& path)
{
    return root.empty() || path == root || path.compare(0, root.size() + 1, root + "/") == 0;
}

// The host names of path below the directory of the drive that holds it.
std::vector<std::string> NamesBelowRoot(int drive, const std::string& path)
{
    std::vector<std::string> names;
    std::string_view rest = std::string_view(path).substr(Drives[drive].root.size());
    while (!rest.empty()) {
        rest.remove_prefix(1);
        const std::size_t end = rest.find('/');
        names.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    }
    return names;
}

// Gives each host name of the start directory its DOS name, reading each
// directory on the way down once.
std::vector<HostEntry> StepsWithDosNames(int drive, const std::vector<std::string>& names)
{
    std::vector<HostEntry> steps;
    for (const std::string& name : names) {
        const std::optional<HostEntry> entry = EntryOfHostName(HostPathOf(drive, steps), name);
        steps.push_back(entry ? *entry : HostEntry{name, name});
    }
    return steps;
}

} // namespace

HostDrive& DriveAt(int drive)
{
    return Drives[drive];
}

int CurrentDrive()
{
    return Current;
}

bool IsValidDrive(int drive)
{
    return drive >= 1 && drive <= LastDrive && Drives[drive].valid;
}

const std::vector<std::string>& MissingDriveEntries()
{
    return Missing;
}

bool DriveMapGiven()
{
    return std::getenv(MapVariable) != nullptr;
}

int DriveOfLetter(char letter)
{
    const char upper = UpperCase(letter);
    return upper >= 'A' && upper <= 'Z' ? upper - 'A' + 1 : 0;
}

char LetterOfDrive(int drive)
{
    return static_cast<char>('A' + drive - 1);
}

std::string HostPathOf(int drive, const std::vector<HostEntry>& steps)
{
    std::string path = Drives[drive].root;
    for (const HostEntry& step : steps)
        path += "/" + step.host;
    return path.empty() ? "/" : path;
}

std::string DosPathOfSteps(int drive, const std::vector<HostEntry>& steps)
{
    std::string path{LetterOfDrive(drive), ':', '\\'};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0)
            path += '\\';
        path += steps[i].dos;
    }
    return path;
}

int DriveHolding(const std::string& hostPath)
{
    int holding = 0;
    for (int drive = 1; drive <= LastDrive; ++drive) {
        if (!Drives[drive].valid || !RootHolds(Drives[drive].root, hostPath))
            continue;
        if (holding == 0 || Drives[drive].root.size() > Drives[holding].root.size())
            holding = drive;
    }
    return holding;
}

bool InsideDrives(const std::string& hostPath)
{
    const std::string real = RealHostPath(hostPath);
    return !real.empty() && DriveHolding(real) != 0;
}

// The path as written first, so that a drive reached through a link is the
// one named; a path that only its resolved form puts in a drive next.
std::string DosPathOfHostDir(const std::string& hostPath)
{
    const std::vector<std::string> names =
        LexicalComponents(hostPath.empty() || hostPath[0] != '/' ? HostWorkingDirectory() + "/" + hostPath : hostPath);
    const std::string path = JoinedHostPath(names, names.size());
    std::string held = path;
    int drive = DriveHolding(held);
    if (drive == 0) {
        held = RealHostPath(path);
        drive = DriveHolding(held);
    }
    if (drive == 0)
        return {};
    return DosPathOfSteps(drive, StepsWithDosNames(drive, NamesBelowRoot(drive, held)));
}

bool SelectDrive(int drive)
{
    Current = drive;
    return chdir(HostPathOf(drive, Drives[drive].current).c_str()) == 0;
}

std::string StartDriveMap()
{
    Drives = {};
    Missing.clear();
    Current = FirstHardDrive;
    std::array<bool, LastDrive + 1> named{};
    if (std::getenv(MapVariable) == nullptr) {
        named[FirstHardDrive] = true;
        Drives[FirstHardDrive].valid = true;
    } else if (std::string failure = ReadDriveMap(named); !failure.empty()) {
        return failure;
    }

    const std::string start = HostWorkingDirectory();
    int drive = DriveHolding(start);
    if (drive == 0) {
        if (std::string failure = MapHostRoot(named); !failure.empty())
            return failure;
        drive = DriveHolding(start);
    }
    Current = drive;
    Drives[drive].current = StepsWithDosNames(drive, NamesBelowRoot(drive, start));
    return {};
}
