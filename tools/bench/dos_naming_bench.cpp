// Measures how long naming a host directory of realistic long names takes
// (one read of it and the DOS name of every entry, as the browser and every
// path lookup need them) against `ls -sU` on the same directory, measured
// in the same run: one read and one stat per entry. Each figure is the
// median of several runs, the two taking turns. Run by hand.
//
//   bench_dos_naming         the table of figures
//   bench_dos_naming DIR     names DIR once, for a profiler (filled with
//                            100,000 names first when it is not there)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/host/host_directories.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const int Sizes[] = {10000, 100000};
constexpr int Runs = 7;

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

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2) {
        if (!fs::exists(argv[1]))
            FillDirectory(argv[1], Sizes[std::size(Sizes) - 1]);
        std::printf("%.1f ms\n", NameDirectory(argv[1]));
        return 0;
    }
    const fs::path base = fs::temp_directory_path() / "kelmo-naming-bench";
    const std::string output = (base / "ls.out").string();
    std::printf("%8s %12s %12s %7s\n", "entries", "naming", "ls -sU", "ratio");
    for (int size : Sizes) {
        const fs::path dir = base / std::to_string(size);
        FillDirectory(dir, size);
        NameDirectory(dir.string());
        ListDirectory(dir.string(), output);
        std::vector<double> ours, theirs;
        for (int i = 0; i < Runs; ++i) {
            ours.push_back(NameDirectory(dir.string()));
            theirs.push_back(ListDirectory(dir.string(), output));
        }
        const double a = Median(ours), b = Median(theirs);
        std::printf("%8d %10.1fms %10.1fms %6.2fx\n", size, a, b, a / b);
        std::fflush(stdout);
    }
    fs::remove_all(base);
    return 0;
}
