// Times the area lookup, the area picker and the file browser on tables and
// directories of growing size, and prints the figures. Every step should grow
// in step with the input: the time per thousand lines or entries stays level.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/form_state.h"
#include "areas/area_lookup.h"
#include "areas/area_picker.h"
#include "browser/file_browser.h"
#include "config/shell_config.h"
#include "platform/dos.h"
#include "platform/key_codes.h"
#include "platform/scripted_console.h"

namespace {

namespace fs = std::filesystem;

const int Sizes[] = {10000, 50000, 100000};

template <typename Step>
double Milliseconds(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Report(const char* what, int size, double ms)
{
    std::printf("%-34s %7d  %9.1f ms  %7.3f ms per 1000\n", what, size, ms, ms * 1000.0 / size);
}

void WriteTable(const fs::path& file, int records)
{
    std::ofstream table(file, std::ios::binary);
    for (int i = 0; i < records; ++i)
        table << "PATH C:\\FILES\\E" << i << "\r\nAREA ECHO." << i << "\r\nDOWNLINKS 2:5020/" << i
              << "\r\nCOMMENT area number " << i << "\r\n\r\n";
}

void BenchTable(const fs::path& root, int records)
{
    WriteTable(root / "KELMO.TBL", records);
    Config.TableFile = "C:\\KELMO.TBL";

    AreaRecord record;
    const ShortText last("ECHO." + std::to_string(records - 1));
    Report("lookup of the last record", records, Milliseconds([&] { LookupArea(last, record); }));
    Report("lookup of a missing name", records, Milliseconds([&] { LookupArea("NONE", record); }));

    ResetScriptedConsole();
    ScriptKeys({KeyEsc});
    Report("area picker, opened and left", records, Milliseconds([&] { PickArea(Form.EchoName); }));

    ResetScriptedConsole();
    ScriptKeys({KeyPgDn, KeyPgDn, KeyPgDn, KeyEnter});
    Report("area picker, three pages down", records, Milliseconds([&] { PickArea(Form.EchoName); }));
}

void BenchDirectory(const fs::path& root, int entries)
{
    const fs::path dir = root / "MANY";
    fs::create_directory(dir);
    for (int i = static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
         i < entries; ++i)
        std::ofstream(dir / ("F" + std::to_string(i) + ".DAT"));

    ResetScriptedConsole();
    ScriptKeys({KeyEsc});
    ShortText path("C:\\MANY");
    Report("file browser, listed and left", entries, Milliseconds([&] { BrowseFiles(path); }));
    ChangeDir(Form.StartDir);
}

} // namespace

int main()
{
    const fs::path previous = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "kelmo-bench-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    fs::current_path(root);
    setenv("KELMOPAD_DRIVES", ("C=" + root.string()).c_str(), 1);
    StartDosServices();
    Form.StartDir = GetCurrentDir();

    try {
        for (int size : Sizes)
            BenchTable(root, size);
        for (int size : Sizes)
            BenchDirectory(root, size);
    } catch (const ProgramEnded& ended) {
        std::printf("the run ended with status %d:\n%s", ended.status, TakeStandardOutput().c_str());
    }
    fs::current_path(previous);
    fs::remove_all(root);
    return 0;
}
