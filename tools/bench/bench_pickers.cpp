// Measures the area lookup, the area picker, the check of the setup and the
// file browser against a yardstick that does the same reading, in the same
// run, on the same input: `grep -c PATH` over the area table (twice for the
// picker, which reads the table twice; once for the check, which reads it
// once and tests every echo's directory: on the lookup's table, whose
// directories do not exist, so that every record is told of, and on a table
// whose echoes all have their directories, side by side in one directory),
// `grep -c FileArea` over a fidoconfig file (once for the picker too, which
// reads it once, and for the check of the fidoconfig's echoes, whose
// directories do not exist) and `ls -sU` over the directory (one read and one stat per
// entry). Each step runs in a child process of its own, as each yardstick
// does, and is timed from its start to its end; the times are the medians
// of several runs, the ratio the median of the ratios of the runs taken in
// turn. Prints the time, the ratio to the yardstick, the peak memory
// of the child and the growth from one size to the next. Run by hand.
//
//   bench_pickers                      the table of figures
//   bench_pickers lookup TABLE NAME    one lookup, as a whole command (for farm-bench)
//   bench_pickers picker TABLE         one picker opened and left with Esc
//   bench_pickers fido-lookup FILE NAME, fido-picker FILE: the same of a fidoconfig file
//   bench_pickers browser DIR          one browser listing left with Esc

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/setup_check.h"
#include "areas/area_lookup.h"
#include "areas/area_picker.h"
#include "browser/file_browser.h"
#include "platform/console/key_codes.h"
#include "platform/console/scripted_console.h"
#include "platform/dos/directories.h"
#include "platform/dos/start.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const int TableSizes[] = {1000, 10000, 100000, 1000000};
const int DirectorySizes[] = {1000, 10000, 100000};
constexpr int Runs = 11;

struct Figure {
    double ms = 0;        // median wall time of the runs
    long peakKiB = 0;     // the largest peak resident size of the runs
};

struct ChildRun {
    double ms;
    long peakKiB;
};

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

ChildRun Reap(pid_t pid, std::chrono::steady_clock::time_point start)
{
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double ms = Since(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        std::fprintf(stderr, "a measured command ended with status %d\n", status);
    return {ms, usage.ru_maxrss};
}

// One step of kelmopad in a child of its own; the child's output is dropped.
ChildRun InChild(const std::function<void()>& step)
{
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        try {
            step();
        } catch (const ProgramEnded& ended) {
            _exit(ended.status);
        }
        _exit(0);
    }
    return Reap(pid, start);
}

// Where the yardsticks write: a file, as GNU grep stops at its first match
// when its output is /dev/null.
std::string YardstickOutput;

// The yardstick commands, one after the other, their output written to a file.
ChildRun Spawned(const std::vector<std::vector<std::string>>& commands)
{
    ChildRun total{0, 0};
    for (const std::vector<std::string>& words : commands) {
        std::vector<char*> argv;
        for (const std::string& w : words)
            argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, YardstickOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            std::fprintf(stderr, "cannot start %s\n", argv[0]);
            std::exit(1);
        }
        posix_spawn_file_actions_destroy(&actions);
        const ChildRun one = Reap(pid, start);
        total.ms += one.ms;
        total.peakKiB = std::max(total.peakKiB, one.peakKiB);
    }
    return total;
}

double Median(std::vector<double> figures)
{
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

// The step and the yardstick take turns, so that a drift of the machine's
// speed touches both alike; the ratio is the median of the ratios of each
// pair, which a busy machine moves less than the ratio of the medians.
double Measure(const std::function<ChildRun()>& step, const std::function<ChildRun()>& yardstick, Figure& a,
               Figure& b)
{
    std::vector<double> as, bs, ratios;
    step();
    yardstick();
    for (int i = 0; i < Runs; ++i) {
        const ChildRun x = step(), y = yardstick();
        as.push_back(x.ms);
        bs.push_back(y.ms);
        ratios.push_back(x.ms / y.ms);
        a.peakKiB = std::max(a.peakKiB, x.peakKiB);
        b.peakKiB = std::max(b.peakKiB, y.peakKiB);
    }
    a.ms = Median(as);
    b.ms = Median(bs);
    return Median(ratios);
}

struct Row {
    const char* step;
    const char* yardstick;
    int size;
    Figure ours, theirs;
    double ratio = 0;
};

void PrintHeader()
{
    std::printf("%-26s %-18s %7s %10s %10s %7s %9s %9s\n", "step", "yardstick", "size", "kelmopad", "yardstick",
                "ratio", "peak KiB", "growth");
}

// The growth is the time's factor from the row of the size before, against
// the factor of the size itself.
void Print(const Row& row, const Row* before)
{
    char growth[32] = "";
    if (before != nullptr)
        std::snprintf(growth, sizeof growth, "%.1fx/%dx", row.ours.ms / before->ours.ms, row.size / before->size);
    std::printf("%-26s %-18s %7d %8.1fms %8.1fms %6.2fx %9ld %9s\n", row.step, row.yardstick, row.size, row.ours.ms,
                row.theirs.ms, row.ratio, row.ours.peakKiB, growth);
    std::fflush(stdout);
}

// A record of about 190 bytes, in the mixed case and spacing of tables
// written by hand.
void WriteRecord(std::ostream& table, const std::string& path, int i)
{
    table << "PATH " << path << "\r\n"
          << "Area ECHO.AREA." << i << "\r\n"
          << "  Comment Files of area number " << i << " ; daily\r\n"
          << "DOWNLINKS 2:5020/" << i << " 2:5020/1" << i << " 2:5030/" << i << " 2:5040/" << i << "\r\n"
          << "UPLINKS 2:5020/1\r\n"
          << "GROUP A\r\n"
          << "flags -P -D\r\n"
          << "\r\n";
}

void WriteTable(const fs::path& file, int records)
{
    std::ofstream table(file, std::ios::binary);
    for (int i = 0; i < records; ++i)
        WriteRecord(table, "C:\\FILES\\ECHOES\\AREA" + std::to_string(i), i);
}

// The lookup's records, each with a directory of its own below C:\ECHOES.
void WriteUsableTable(const fs::path& file, const fs::path& echoes, int records)
{
    std::ofstream table(file, std::ios::binary);
    for (int i = 0; i < records; ++i) {
        const std::string name = "A" + std::to_string(i);
        fs::create_directories(echoes / name);
        WriteRecord(table, "C:\\ECHOES\\" + name, i);
    }
}

// A fidoconfig of about the same bytes a record as the table: defaults, the
// ticker's branch, an included file of FileArea lines with a comment every
// hundred lines.
void WriteFidoconfig(const fs::path& file, int areas)
{
    const fs::path included = file.string() + ".areas";
    std::ofstream config(file, std::ios::binary);
    config << "# fidoconfig of the bench\nAddress 2:5020/1\nset base=/srv/fido/files\n"
           << "if [module]==htick\n  FileAreaDefaults -lw 100 -g A 2:5020/1\n  include " << included.string()
           << "\nendif\n";
    std::ofstream lines(included, std::ios::binary);
    for (int i = 0; i < areas; ++i) {
        if (i % 100 == 0)
            lines << "# areas from " << i << "\n";
        lines << "FileArea ECHO.AREA." << i << " [base]/echoes/area" << i << " 2:5020/" << i << " 2:5030/" << i
              << " 2:5040/" << i << " -p 30 -d \"Files of area number " << i << " # daily\" -g A\n";
    }
}

void FillDirectory(const fs::path& dir, int entries)
{
    fs::create_directories(dir);
    for (int i = static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
         i < entries; ++i)
        std::ofstream(dir / ("F" + std::to_string(i) + ".DAT")) << "x";
}

// The area table the lookup and the picker read.
ShortText TablePath;
TableFormat TablesFormat = TableFormat::Kelmo;

void UseTable(const std::string& path, TableFormat format = TableFormat::Kelmo)
{
    TablePath = ShortText(path);
    TablesFormat = format;
}

void LookupLast(int records)
{
    AreaRecord record;
    LookupArea(ShortText("ECHO.AREA." + std::to_string(records - 1)), record, TablePath, TablesFormat);
    if (record.Area.Empty())
        std::exit(2);
}

void PickAndLeave()
{
    ResetScriptedConsole();
    ScriptKeys({KeyEsc});
    ShortText echoName;
    PickArea(echoName, TablePath, TablesFormat);
}

// kelmopad --check on a control file whose table is the one of the size.
void CheckWholeSetup(const std::string& controlFile)
{
    ResetScriptedConsole();
    ShellConfig config;
    CheckSetup({ShortText(controlFile), false}, config);
}

void BrowseAndLeave(const std::string& dosPath)
{
    ResetScriptedConsole();
    ScriptKeys({KeyEsc});
    ShortText path(dosPath);
    BrowseFiles(path, GetCurrentDir());
}

void Table(const fs::path& root)
{
    std::vector<Row> lookups, pickers, checks, usableChecks, fidoLookups, fidoPickers, fidoChecks, browsers;
    for (int size : TableSizes) {
        const std::string name = "T" + std::to_string(size) + ".TBL";
        const std::string host = (root / name).string();
        WriteTable(root / name, size);
        UseTable("C:\\" + name);
        const std::vector<std::string> grep = {"grep", "-c", "PATH", host};

        Row lookup{"lookup of the last record", "grep -c PATH", size, {}, {}};
        lookup.ratio = Measure([&] { return InChild([&] { LookupLast(size); }); }, [&] { return Spawned({grep}); },
                               lookup.ours, lookup.theirs);
        lookups.push_back(lookup);

        Row picker{"picker opened and left", "2 x grep -c PATH", size, {}, {}};
        picker.ratio = Measure([&] { return InChild(PickAndLeave); }, [&] { return Spawned({grep, grep}); },
                               picker.ours, picker.theirs);
        pickers.push_back(picker);

        // The check makes a directory for every echo, and the fidoconfig is
        // measured at the sizes of the sysops' own lists.
        if (size <= DirectorySizes[std::size(DirectorySizes) - 1]) {
            const std::string control = "C" + std::to_string(size) + ".CTL";
            std::ofstream(root / control, std::ios::binary) << "TBL_FILE " << name << "\r\nFIX f\r\nCOPY c\r\nPUT p\r\n";
            Row check{"setup checked, all told", "grep -c PATH", size, {}, {}};
            check.ratio = Measure([&] { return InChild([&] { CheckWholeSetup(control); }); }, [&] { return Spawned({grep}); },
                    check.ours, check.theirs);
            checks.push_back(check);

            const std::string usable = "U" + std::to_string(size) + ".TBL";
            WriteUsableTable(root / usable, root / "ECHOES", size);
            const std::string usableControl = "U" + std::to_string(size) + ".CTL";
            std::ofstream(root / usableControl, std::ios::binary)
                << "TBL_FILE " << usable << "\r\nFIX f\r\nCOPY c\r\nPUT p\r\n";
            const std::vector<std::string> usableGrep = {"grep", "-c", "PATH", (root / usable).string()};
            Row usableCheck{"setup checked, all usable", "grep -c PATH", size, {}, {}};
            usableCheck.ratio = Measure([&] { return InChild([&] { CheckWholeSetup(usableControl); }); },
                    [&] { return Spawned({usableGrep}); }, usableCheck.ours, usableCheck.theirs);
            usableChecks.push_back(usableCheck);

            const fs::path fido = root / ("F" + std::to_string(size) + ".config");
            WriteFidoconfig(fido, size);
            UseTable(fido.string(), TableFormat::Fidoconfig);
            const std::vector<std::string> fidoGrep = {"grep", "-c", "FileArea", fido.string() + ".areas"};
            Row fidoLookup{"fidoconfig: lookup of last", "grep -c FileArea", size, {}, {}};
            fidoLookup.ratio = Measure([&] { return InChild([&] { LookupLast(size); }); }, [&] { return Spawned({fidoGrep}); },
                    fidoLookup.ours, fidoLookup.theirs);
            fidoLookups.push_back(fidoLookup);
            Row fidoPicker{"fidoconfig: picker", "grep -c FileArea", size, {}, {}};
            fidoPicker.ratio = Measure([&] { return InChild(PickAndLeave); }, [&] { return Spawned({fidoGrep}); }, fidoPicker.ours,
                    fidoPicker.theirs);
            fidoPickers.push_back(fidoPicker);

            const std::string fidoControl = "F" + std::to_string(size) + ".CTL";
            std::ofstream(root / fidoControl, std::ios::binary)
                << "TBL_FORMAT FIDOCONFIG\r\nTBL_FILE " << fido.string() << "\r\nFIX f\r\nCOPY c\r\nPUT p\r\n";
            Row fidoCheck{"fidoconfig: checked, all told", "grep -c FileArea", size, {}, {}};
            fidoCheck.ratio = Measure([&] { return InChild([&] { CheckWholeSetup(fidoControl); }); }, [&] { return Spawned({fidoGrep}); },
                    fidoCheck.ours, fidoCheck.theirs);
            fidoChecks.push_back(fidoCheck);
        }
        fs::remove(root / name);
    }
    for (int size : DirectorySizes) {
        const std::string name = "D" + std::to_string(size);
        FillDirectory(root / name, size);
        Row browser{"browser listed and left", "ls -sU", size, {}, {}};
        browser.ratio = Measure([&] { return InChild([&] { BrowseAndLeave("C:\\" + name); }); },
                                [&] { return Spawned({{"ls", "-sU", (root / name).string()}}); }, browser.ours,
                                browser.theirs);
        browsers.push_back(browser);
    }
    PrintHeader();
    for (const std::vector<Row>* rows : {&lookups, &pickers, &checks, &usableChecks, &fidoLookups, &fidoPickers, &fidoChecks, &browsers})
        for (std::size_t i = 0; i < rows->size(); ++i)
            Print((*rows)[i], i > 0 ? &(*rows)[i - 1] : nullptr);
}

// Maps the host directory that holds path as drive C: and gives path's DOS name.
std::string MapDriveAround(const fs::path& path)
{
    const fs::path full = fs::absolute(path);
    setenv("KELMOPAD_DRIVES", ("C=" + full.parent_path().string()).c_str(), 1);
    fs::current_path(full.parent_path());
    StartDosServices();
    return "C:\\" + full.filename().string();
}

int OneStep(int argc, char** argv)
{
    const std::string step = argv[1];
    const std::string dosPath = MapDriveAround(argv[2]);
    try {
        if (step == "lookup" && argc == 4) {
            UseTable(dosPath);
            AreaRecord record;
            LookupArea(ShortText(argv[3]), record, TablePath);
            return record.Area.Empty() ? 2 : 0;
        }
        if (step == "picker") {
            UseTable(dosPath);
            PickAndLeave();
            return 0;
        }
        if (step == "fido-lookup" && argc == 4) {
            UseTable(fs::absolute(argv[2]).string(), TableFormat::Fidoconfig);
            AreaRecord record;
            LookupArea(ShortText(argv[3]), record, TablePath, TablesFormat);
            return record.Area.Empty() ? 2 : 0;
        }
        if (step == "fido-picker") {
            UseTable(fs::absolute(argv[2]).string(), TableFormat::Fidoconfig);
            PickAndLeave();
            return 0;
        }
        if (step == "browser") {
            BrowseAndLeave(dosPath);
            return 0;
        }
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
    std::fprintf(stderr, "usage: bench_pickers [lookup TABLE NAME | picker TABLE | browser DIR | fido-lookup FILE NAME"
                         " | fido-picker FILE]\n");
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2)
        return OneStep(argc, argv);
    const fs::path previous = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "kelmo-bench-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    fs::current_path(root);
    setenv("KELMOPAD_DRIVES", ("C=" + root.string()).c_str(), 1);
    StartDosServices();
    YardstickOutput = (root / "yardstick.out").string();
    Table(root);
    fs::current_path(previous);
    fs::remove_all(root);
    return 0;
}
