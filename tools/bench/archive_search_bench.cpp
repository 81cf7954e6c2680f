// Prints how long the search for a FILE_ID.DIZ takes in archives that hold
// it after a large member, or that are too costly to search and are given
// up, so that the wait the form can meet shows in figures. Each tar is also
// listed by GNU tar in the same run as a yardstick. Built with the rest as
// build/tools/bench/bench_archive_search; run by hand.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/archive/archive_member.h"
#include "platform/dos/start.h"
#include "support/archive_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

struct BenchCase {
    const char* name;
    const char* file;
    ArchiveKind kind;
    std::string bulk;     // the member before the FILE_ID.DIZ
};

} // namespace

int main()
{
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "kelmo-archive-bench";
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    setenv("KELMOPAD_DRIVES", ("C=" + base.string()).c_str(), 1);
    std::filesystem::current_path(base);
    StartDosServices();

    const std::string zeros(256 << 20, '\0');
    const BenchCase cases[] = {
        {"zip, 256 MiB of noise first", "NOISE.ZIP", StoredZip, NoiseBytes(256 << 20)},
        {"tar, 256 MiB first", "BIG.TAR", Tar, zeros},
        {"tar.gz, 60 MiB first", "FITS.TGZ", TarGz, std::string(60 << 20, '\0')},
        {"tar.gz, 256 MiB first", "BIG.TGZ", TarGz, zeros},
        {"solid 7z, 256 MiB first", "BIG.7Z", {"7zip", nullptr, "7zip:compression=deflate"}, zeros},
    };
    std::printf("%-30s %8s %10s %10s %8s\n", "archive", "found", "search (s)", "tar -t (s)", "ratio");
    for (const BenchCase& c : cases) {
        const std::string host = (base / c.file).string();
        WriteArchive(host, c.kind, {{"DATA.BIN", c.bulk}, {"FILE_ID.DIZ", "NODE TOOLS\r\n"}});

        std::string bytes;
        auto start = Clock::now();
        const bool found = ReadArchiveMember(ShortText("C:\\") + c.file, "FILE_ID.DIZ", 4096, bytes);
        const double search = Seconds(Clock::now() - start);

        const bool isTar = std::string_view(c.kind.format) == "ustar";
        double yardstick = 0;
        if (isTar) {
            start = Clock::now();
            const std::string list = "tar -tf '" + host + "' >/dev/null";
            if (std::system(list.c_str()) != 0)
                std::fprintf(stderr, "tar could not list %s\n", c.file);
            yardstick = Seconds(Clock::now() - start);
        }
        if (isTar)
            std::printf("%-30s %8s %10.3f %10.3f %8.2f\n", c.name, found ? "yes" : "no", search, yardstick,
                        search / yardstick);
        else
            std::printf("%-30s %8s %10.3f %10s %8s\n", c.name, found ? "yes" : "no", search, "-", "-");
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(base);
    return 0;
}
