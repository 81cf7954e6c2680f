// Prints what the search for a FILE_ID.DIZ costs in archive bombs: small
// files that state or hold a great many members. Each search runs in a
// fresh process of its own (this program, started again for the one
// search), so that its peak memory is its own; bsdtar
// lists each bomb in the same run as the yardstick. The last lines give the
// worst case, which the run must keep under 64 MiB and 0.5 s. Built with the
// rest as build/tools/bench/bench_archive_bombs; run by hand.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/archive/archive_member.h"
#include "platform/dos/start.h"
#include "support/archive_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Cost {
    double seconds = 0;
    double peakMiB = 0;
};

struct Bomb {
    const char* name;
    const char* file;
    ArchiveKind kind;
    int members;
};

std::vector<ArchiveMember> EmptyMembers(int count)
{
    std::vector<ArchiveMember> members;
    members.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        members.push_back({std::to_string(i), ""});
    return members;
}

// Made in a child, so that this process stays small: a child's peak
// memory counts what it had of its parent's when it was started.
void WriteInChild(const std::string& host, const ArchiveKind& kind, int members)
{
    const pid_t child = fork();
    if (child == 0) {
        WriteArchive(host, kind, EmptyMembers(members));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

// Runs the command in a process of its own and gives its time and peak
// resident memory.
Cost Measure(const std::vector<std::string>& command)
{
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {std::chrono::duration<double>(Clock::now() - start).count(), usage.ru_maxrss / 1024.0};
}

// The one search, in the process that the bench started for it.
int Search(const char* dosPath)
{
    StartDosServices();
    std::string bytes;
    return ReadArchiveMember(dosPath, "FILE_ID.DIZ", 4096, bytes) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "search")
        return Search(argv[2]);
    if (argc == 2 && std::string(argv[1]) == "idle")
        return 0;
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "kelmo-archive-bombs";
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    setenv("KELMOPAD_DRIVES", ("C=" + base.string()).c_str(), 1);
    std::filesystem::current_path(base);
    StartDosServices();

    const Bomb bombs[] = {
        {"7z, 1,000,000 empty members", "MANY.7Z", SevenZip, 1'000'000},
        {"7z, 70,000 empty members", "SOME.7Z", SevenZip, 70'000},
        {"zip, 1,000,000 empty members", "MANY.ZIP", StoredZip, 1'000'000},
        {"zip, 15,000 empty members", "SOME.ZIP", StoredZip, 15'000},
        {"tar.gz, 300,000 empty members", "MANY.TGZ", TarGz, 300'000},
        {"rar, 1,000,000 empty members", "MANY.RAR", Rar, 1'000'000},
        {"lzh, 1,000,000 empty members", "MANY.LZH", Lzh, 1'000'000},
    };
    const Cost idle = Measure({self, "idle"});
    std::printf("%-32s %9s %9s %9s %9s %8s %8s\n", "bomb", "size KiB", "search s", "peak MiB", "bsdtar s",
                "time", "memory");
    Cost worst;
    for (const Bomb& b : bombs) {
        const std::string host = (base / b.file).string();
        WriteInChild(host, b.kind, b.members);
        const Cost search = Measure({self, "search", std::string("C:\\") + b.file});
        const Cost listing = Measure({"/usr/bin/bsdtar", "-tf", host});
        worst.seconds = std::max(worst.seconds, search.seconds);
        worst.peakMiB = std::max(worst.peakMiB, search.peakMiB);
        std::printf("%-32s %9.0f %9.3f %9.1f %9.3f %8.3f %8.3f\n", b.name,
                    std::filesystem::file_size(host) / 1024.0, search.seconds, search.peakMiB, listing.seconds,
                    search.seconds / listing.seconds, search.peakMiB / listing.peakMiB);
    }
    std::printf("ratios: the search's time and peak memory to bsdtar's listing of the same bomb\n");
    std::printf("worst search: %.3f s, peak %.1f MiB (this program doing nothing: %.1f MiB)\n", worst.seconds,
                worst.peakMiB, idle.peakMiB);
    std::filesystem::remove_all(base);
    return 0;
}
