// Prints how long the DOS services take to list, look up in and expand
// within directories of growing size, so that a step that grows faster than
// the directory shows in the figures. Built with the rest as
// build/tools/bench/bench_dos_listing; run by hand.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/directory_search.h"
#include "platform/dos/start.h"
#include "platform/host/path_expansion.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Half the names are valid 8.3 names, half need aliases sharing one stem.
void FillDirectory(const std::filesystem::path& dir, int count)
{
    std::filesystem::create_directories(dir);
    for (int i = 0; i < count; ++i) {
        const std::string name = i % 2 == 0 ? "F" + std::to_string(i) + ".TXT"
                                            : "a long file name " + std::to_string(i) + ".txt";
        std::ofstream(dir / name) << "x";
    }
}

} // namespace

int main()
{
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "kelmo-dos-bench";
    std::filesystem::remove_all(base);
    std::printf("%10s %12s %12s %12s\n", "entries", "list (s)", "lookup (s)", "per entry (us)");
    for (int count : {1000, 10000, 100000}) {
        const std::filesystem::path dir = base / std::to_string(count);
        FillDirectory(dir, count);
        setenv("KELMOPAD_DRIVES", ("C=" + dir.string()).c_str(), 1);
        std::filesystem::current_path(dir);
        StartDosServices();

        auto start = std::chrono::steady_clock::now();
        DirEntry entry;
        int listed = 0;
        for (int r = SearchFirst("*.*", 0x3F, entry); r == 0; r = SearchNext(entry))
            ++listed;
        const double list = Seconds(std::chrono::steady_clock::now() - start);

        start = std::chrono::steady_clock::now();
        const ShortText expanded = ExpandPath("a long file name 1.txt");
        const double lookup = Seconds(std::chrono::steady_clock::now() - start);

        std::printf("%10d %12.3f %12.3f %12.2f   %s\n", listed, list, lookup, list / listed * 1e6,
                    expanded.Str().c_str());
        std::filesystem::current_path(base);
    }
    std::filesystem::remove_all(base);
}
