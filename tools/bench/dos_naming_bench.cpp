// Measures how long naming a host directory of realistic long names takes
// (one read of it and the DOS name of every entry, as the browser and every
// path lookup need them) against `ls -sU` on the same directory, measured
// in the same run: one read and one stat per entry. Each figure is the
// median of several runs, the two taking turns; the growth is the time per
// entry against that of the smallest directory. Run by hand.
//
//   bench_dos_naming [BASE...]   the table of figures, the directories made
//                                under each BASE (the temporary directory and
//                                /dev/shm, a tmpfs, when none is given)
//   bench_dos_naming -1 DIR [N]  names DIR once, for a profiler (filled with
//                                N names, 300,000 unless given, first when
//                                it is not there)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/host/host_directories.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const int Sizes[] = {10000, 100000, 300000};
constexpr int Runs = 7;
constexpr int ManyEntries = 300000;   // a small directory is named more often, for a steady median

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Long names of the shapes upload directories and mirrors hold, most of
// them sharing their first characters with many others: versions, blanks,
// several dots, names outside ASCII, and a few 8.3 names.
std::string RealisticName(std::mt19937& rng, int i)
{
    static const char* const Packages[] = {"gcc", "linux", "htop", "python", "binutils", "nodelist", "openssl",
                                           "coreutils", "Far", "golded+"};
    static const char* const Exts[] = {"tar.xz", "tar.gz", "zip", "7z", "tar.bz2", "exe"};
    const std::string n = std::to_string(i);
    const std::string pkg = Packages[rng() % std::size(Packages)];
    switch (rng() % 8) {
    case 0:
    case 1: return pkg + "-" + std::to_string(rng() % 14) + "." + std::to_string(rng() % 20) + "." + n + "." +
                   Exts[rng() % std::size(Exts)];
    case 2: return "Release notes " + n + ".txt";
    case 3: return "photo_" + n + ".jpeg";
    case 4: return "backup." + std::to_string(2000 + rng() % 27) + "." + n + ".tar.gz";
    case 5: return pkg + ".part" + n + ".rar";
    case 6: return "draft_\xd0\x9c\xd1\x83\xd0\xb7\xd1\x8b\xd0\xba\xd0\xb0_" + n + ".txt";
    default: return "F" + n + ".ZIP";
    }
}

void FillDirectory(const fs::path& dir, int entries)
{
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 rng(2026);
    for (int i = 0; i < entries; ++i)
        std::ofstream(dir / RealisticName(rng, i));
}

double NameDirectory(const std::string& dir)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<HostEntry> entries;
    if (ReadHostDirectory(dir, entries) != 0)
        std::fprintf(stderr, "cannot read %s\n", dir.c_str());
    return Since(start);
}

double ListDirectory(const std::string& dir, const std::string& output)
{
    char ls[] = "ls", options[] = "-sU";
    std::string where = dir;
    char* argv[] = {ls, options, where.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, ls, &actions, nullptr, argv, environ) != 0)
        std::fprintf(stderr, "cannot start ls\n");
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = Since(start);
    posix_spawn_file_actions_destroy(&actions);
    return ms;
}

double Median(std::vector<double> figures)
{
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

// The figures of one file system: the directories are made under base.
void Table(const fs::path& base)
{
    const std::string output = (base / "ls.out").string();
    std::printf("%s\n%8s %12s %12s %7s %14s\n", base.c_str(), "entries", "naming", "ls -sU", "ratio", "growth/entry");
    double firstPerEntry = 0;
    for (int size : Sizes) {
        const fs::path dir = base / std::to_string(size);
        FillDirectory(dir, size);
        NameDirectory(dir.string());
        ListDirectory(dir.string(), output);
        std::vector<double> ours, theirs;
        for (int i = 0; i < std::max(Runs, ManyEntries / size); ++i) {
            ours.push_back(NameDirectory(dir.string()));
            theirs.push_back(ListDirectory(dir.string(), output));
        }
        fs::remove_all(dir);
        const double a = Median(ours), b = Median(theirs);
        const double perEntry = a / size;
        if (firstPerEntry == 0)
            firstPerEntry = perEntry;
        std::printf("%8d %10.1fms %10.1fms %6.2fx %13.2fx\n", size, a, b, a / b, perEntry / firstPerEntry);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "-1") {
        if (!fs::exists(argv[2]))
            FillDirectory(argv[2], argc == 4 ? std::atoi(argv[3]) : Sizes[std::size(Sizes) - 1]);
        std::printf("%.1f ms\n", NameDirectory(argv[2]));
        return 0;
    }
    std::vector<fs::path> bases(argv + 1, argv + argc);
    if (bases.empty()) {
        bases.push_back(fs::temp_directory_path());
        if (fs::is_directory("/dev/shm"))
            bases.push_back("/dev/shm");
    }
    for (const fs::path& where : bases) {
        const fs::path base = where / "kelmo-naming-bench";
        Table(base);
        fs::remove_all(base);
    }
    return 0;
}
