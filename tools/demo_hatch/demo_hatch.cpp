/*
 * Plays one scripted pass through the hatch form and returns five pictures of it. The DOS services
 * are started on a temporary copy of the demo drive, and the whole key script is queued before
 * RunHatchForm runs; a running count of the keys gives the indexes by which the screens are
 * fetched afterwards. The working directory, the environment and ScreenBuffer belong to the whole
 * process, so two runs must not overlap.
 */
#include "demo_hatch/demo_hatch.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utime.h>

#include "app/run_state.h"
#include "app/hatch_form.h"
#include "app/screen_setup.h"
#include "config/control_file.h"
#include "picture/screen_picture.h"
#include "platform/console/screen_memory.h"
#include "platform/console/scripted_console.h"
#include "platform/dos/directories.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/start.h"

namespace fs = std::filesystem;

namespace {

// 1 December 2026, 10:30:00 local time.
std::time_t DemoFileTime()
{
    std::tm moment{};
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 1;
    moment.tm_hour = 10;
    moment.tm_min = 30;
    moment.tm_isdst = -1;
    return std::mktime(&moment);
}

fs::path CopyDemoDrive(const fs::path& demoDrive)
{
    std::string pattern = (fs::temp_directory_path() / "kelmo-demo-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in pattern's own buffer, so pattern must be a
    // writable string.
    const fs::path copy = mkdtemp(pattern.data());
    fs::copy(demoDrive, copy, fs::copy_options::recursive);
    // Set after the copy, because copying gives the new files the current time.
    const utimbuf times{DemoFileTime(), DemoFileTime()};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(copy))
        utime(entry.path().c_str(), &times);
    return copy;
}

// The row of a file among the browser's rows of a directory: its
// subdirectories first, then its files, in the order the search gives them.
int BrowserRowOf(const ShortText& dir, const ShortText& fileName)
{
    // Directories met after the file still push it down, so the two counts are added only at the
    // end: 2 directories and the third file give 2 + 2 = row 4. The file must exist, as row
    // otherwise stays -1.
    int dirs = 0, files = 0, row = -1;
    DirEntry entry;
    for (int found = SearchFirst(dir + "\\*.*", 0x3F, entry); found == 0; found = SearchNext(entry)) {
        if (entry.Attr & AttrDirectory)
            ++dirs;
        else if (entry.Name == fileName)
            row = files++;
        else
            ++files;
    }
    return dirs + row;
}

void Backspaces(int count)
{
    for (int i = 0; i < count; ++i)
        ScriptKeys({KeyBackspace});
}

// Adds the keys just queued and returns the zero-based index of the last one. Each count passed in
// must match the script exactly, or all later pictures shift.
int KeysSoFar(int& counted, int more)
{
    counted += more;
    return counted - 1;
}

} // namespace

std::vector<DemoStep> RunDemoHatch(const fs::path& demoDrive)
{
    // Copied before the working directory changes, so a relative demoDrive still resolves from the
    // caller's directory.
    const fs::path drive = CopyDemoDrive(demoDrive);
    const fs::path previousCwd = fs::current_path();
    fs::current_path(drive / "FIDO" / "KELMO");
    setenv("KELMOPAD_DRIVES", ("C=" + drive.string()).c_str(), 1);
    StartDosServices();
    ResetScriptedConsole();
    std::memset(ScreenBuffer, 0, sizeof ScreenBuffer);
    RunState run;
    run.restore.StartDir = GetCurrentDir();
    ReadControlFile(run.config);
    SetUpScreen(run.restore, run.config.Sound);

    int keys = 0;
    ScriptText("nope");
    ScriptKeys({KeyEnter});
    // Five keys are queued, the last at index 4; going back 4 gives index 0, the first letter.
    const int echoKey = KeysSoFar(keys, 5) - 4;
    ScriptKeys({KeyEnter});
    const int noticeKey = KeysSoFar(keys, 1);
    Backspaces(4);
    ScriptText("my.files");
    ScriptKeys({KeyEnter});
    // Only the count matters here: 4 backspaces, then 8 letters and Enter.
    KeysSoFar(keys, 4 + 9);
    Backspaces(20);
    ScriptText("C:\\UPLOAD\\");
    ScriptKeys({KeyDown});
    KeysSoFar(keys, 20 + 11);
    const int row = BrowserRowOf("C:\\UPLOAD", "TOOLS.ZIP");
    for (int i = 0; i < row; ++i)
        ScriptKeys({KeyDown});
    ScriptKeys({KeyEnter});
    const int browserKey = KeysSoFar(keys, row + 1);
    ScriptKeys({KeyEnter});   // the description as the archive's FILE_ID.DIZ gives it
    const int descriptionKey = KeysSoFar(keys, 1);
    ScriptKeys({KeyEnter});
    const int confirmKey = KeysSoFar(keys, 1);

    RunHatchForm(run);
    std::vector<DemoStep> steps = {
        {"form-1-echo", RenderScreen(ScreenAtKey(echoKey).data())},
        {"form-2-notice", RenderScreen(ScreenAtKey(noticeKey).data())},
        {"form-3-browser", RenderScreen(ScreenAtKey(browserKey).data())},
        {"form-4-description", RenderScreen(ScreenAtKey(descriptionKey).data())},
        {"form-5-confirm", RenderScreen(ScreenAtKey(confirmKey).data())},
    };
    // Leaves the copy before deleting it, since the working directory lies inside.
    fs::current_path(previousCwd);
    fs::remove_all(drive);
    return steps;
}
