#pragma once
// What differs between the two forms of a run: the DOS form, whose batch
// file a DOS environment runs on the same directories and whose paths are
// DOS paths of the drives in DOSBox's names, and the shell form, whose
// script the host's own shell runs and whose paths are host paths in host
// names. The run picks its row once, from the control file's BAT_SHELL;
// the form, the browser, the file test and the batch writer ask it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_state.h"
#include "app/line_expansion.h"
#include "config/shell_config.h"
#include "browser/file_browser.h"
#include "platform/console/key_codes.h"
#include "platform/dos/directory_search.h"
#include "platform/host/file_check.h"
#include "platform/host/link_directory.h"
#include "platform/text/short_text.h"

// What the file test makes of the file field's text: the fault, or the
// path the field then holds, the host file it names and its entry.
struct FileTest {
    NameFault fault = NameFault::None;
    std::string fieldPath;
    std::string hostFile;
    DirEntry info;
    std::vector<CheckedFile> files;   // every file the path names, as it was checked
};

struct BatchForm {
    // The file field: how it is edited, how a path of it stands on the
    // screen (cut to width where the form cuts), in a notice, and cut back
    // to its directory.
    KeyCode (*editPath)(std::int16_t firstCol, std::int16_t lastCol, std::int16_t row, std::string& path,
                        std::uint8_t attr);
    ShortText (*shownPath)(const std::string& path, int width);
    ShortText (*noticePath)(const std::string& path);
    std::string (*directoryPart)(const std::string& path);

    // The echo's directory, checked from the area's PATH or from the host
    // directory a fidoconfig names (empty for an area table's record), and
    // as the file field spells it (with its closing separator for the prefill).
    CheckedPath (*checkEchoDir)(ShortText areaPath, const std::string& hostDir);
    std::string (*echoDirField)(const CheckedPath& echoDir);
    char separator;

    // A typed directory: true and its spelling to browse from when it exists.
    // The DOS form tests it by changing into it, and the DOS browser changes
    // back to the start directory once a file is chosen.
    bool (*directoryFound)(std::string& dir, const ShortText& startDir);
    BrowseEnd (*browse)(std::string& path, const ShortText& startDir);
    FileTest (*testFile)(const std::string& path, NameSource source);

    // The batch file: the values of the form, each template expanded with
    // them as the file's interpreter reads its lines; what starts the file
    // and ends each line.
    MacroValues (*valuesOfForm)(const FormState& state);
    ExpandedLine (*expandLine)(const ShortText& commandTemplate, const MacroValues& values, BatchLineKind line);
    std::string_view fileStart;
    std::string_view lineEnd;
    bool (*sameDirectory)(const std::string& a, const std::string& b);
    bool newFileExecutable;

    // The confirmed files wait for the batch file in kelmopad's own
    // directory under these names, which @FULLPATH then names as this path
    // spells it; DOS goes on after a failed command, so its Copy line is
    // followed by a guard, while a script stops (set -e).
    LinkNaming linkNaming;
    std::string (*linksPath)(const LinkDirectory& links);
    bool guardsTheCopy;
};

const BatchForm& DosBatchForm();
const BatchForm& ShellScriptForm();

// The row of the control file's BAT_SHELL.
const BatchForm& FormOfShell(BatchShell shell);
