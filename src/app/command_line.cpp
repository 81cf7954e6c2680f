/*
 * Turns the program's arguments into a CommandLine in one scan from left to right. Help and
 * version are answered as soon as they are met, and a bad option or control file ends the scan
 * with a complaint on standard error; in both cases the field answered receives the exit status. A
 * stray operand is only remembered and refused after the loop, so that an option behind it is
 * still heard. When nothing sets answered, the result carries just the control file's name and the
 * check flag.
 */
#include "app/command_line.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/text/short_text.h"

namespace {

constexpr std::string_view UsageText =
    "Usage: kelmopad [-c FILE] [--check]\n"
    "       kelmopad [-h | --help | -V | --version]\n"
    "\n"
    "Hatches one file into a file echo of a FidoNet-technology network. In a\n"
    "full-screen form on the terminal (at least 80 x 24) the sysop picks an echo\n"
    "of the echo processor's area table and a file on the mapped drives, types a\n"
    "one-line description and confirms; kelmopad then writes a DOS batch file of\n"
    "up to three command lines from the templates of KELMOPAD.CTL. It sends\n"
    "nothing itself: the batch file is run afterwards in a DOS environment, or,\n"
    "with BAT_SHELL SH in KELMOPAD.CTL, it is a POSIX shell script that names\n"
    "every file by its host path, for a node whose echo processor runs on the\n"
    "host itself (examples/linux_node is such a node).\n"
    "Start it in the directory that holds KELMOPAD.CTL; its steps and errors are\n"
    "printed on standard output; a run that stops on a file names its host path\n"
    "on standard error.\n"
    "\n"
    "  -c, --config FILE  read the control file FILE (a host path) in place of\n"
    "                     KELMOPAD.CTL of the current directory\n"
    "      --check        check the control file, the area list (the area table\n"
    "                     or a fidoconfig), the drives and the batch file's\n"
    "                     directory without opening the form:\n"
    "                     one \"(!) \" line for each problem, naming its file and\n"
    "                     line, then \"(@) N echoes, M usable\"; no terminal needed\n"
    "  -h, --help         show this text and exit\n"
    "  -V, --version      show the version and exit\n"
    "Any other argument is refused as a usage error.\n"
    "\n"
    "Environment:\n"
    "  KELMOPAD_DRIVES  drive letters and the host directories they stand for,\n"
    "                   as C=/srv/fido/c;D=/mnt/files (without it, C: is /)\n"
    "  FIDOCONFIG       the fidoconfig file of TBL_FORMAT FIDOCONFIG when TBL_FILE\n"
    "                   names none (without it, /etc/fido/config)\n"
    "  ESCDELAY         milliseconds to wait for the rest of a key after Esc\n"
    "  TERM             the terminal type, looked up in the terminfo database\n"
    "  LC_ALL, LC_CTYPE, LANG\n"
    "                   a UTF-8 locale draws the form's characters exactly; any\n"
    "                   other draws them as near as the terminal allows\n"
    "\n"
    "Exit status:\n"
    "  0    the batch file was written; of --check: no problem found\n"
    "  1    a refusal, an error or a cancellation; of --check: a problem found\n"
    "  2    a usage error: an unknown option or an argument\n"
    "  N    a file operation failed with DOS error N (\"Runtime error N at ...\")\n"
    "\n"
    "The manual: man kelmopad\n";

// KELMOPAD_VERSION must be a string literal, since it is joined with its neighbours at compile
// time.
constexpr std::string_view VersionLine = "kelmopad " KELMOPAD_VERSION "\n";
constexpr std::string_view HelpHint = "Try 'kelmopad --help' for more information.\n";
// The help text lists this status too, so the two must change together.
constexpr int UsageError = 2;

// 0 when the whole text reached standard output, 1 otherwise.
int Answer(std::string_view text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // Buffered text can fail as late as the flush, on a full disk for example, so both results
    // count. The flush stands first in the condition so that it runs even after a short write.
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}

int RefuseUsage(const std::string& complaint)
{
    const std::string text = "kelmopad: " + complaint + "\n" + std::string(HelpHint);
    // The result goes unchecked, because the status is a usage error whether or not the complaint
    // could be written.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    return UsageError;
}

std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// A lone "-" and an empty argument are operands. "--" passes as an option, so the scan has to test
// for it by itself.
bool IsOption(std::string_view argument)
{
    return argument.size() > 1 && argument.front() == '-';
}

// The file of "-c FILE", "-cFILE", "--config FILE" or "--config=FILE", as
// getopt takes them: the rest of the same argument, else the next argument,
// whatever it is (nothing when there is none). False when the argument is
// no such option.
bool TakeConfigValue(std::string_view argument, int& i, int argc, const char* const argv[],
                     std::optional<std::string_view>& file)
{
    if (argument == "-c" || argument == "--config") {
        // Moving the caller's index keeps the loop from reading the file's name again as an
        // argument. After "-c --check" the file is "--check", and no check is asked for.
        file = i + 1 < argc ? std::optional<std::string_view>(argv[++i]) : std::nullopt;
        return true;
    }
    if (argument.starts_with("--config=")) {
        // Only the first "=" separates, so "--config=a=b" names the file "a=b"; "--config=" gives
        // an empty name, which ConfigComplaint refuses.
        file = argument.substr(argument.find('=') + 1);
        return true;
    }
    if (argument.starts_with("-c") && !argument.starts_with("--")) {
        // Whatever follows the "c" is the name, so "-check" with one dash names the file "heck".
        file = argument.substr(2);
        return true;
    }
    return false;
}

// The complaint about a control file option, empty when its file is taken.
std::string ConfigComplaint(std::string_view argument, const std::optional<std::string_view>& file,
                            const std::string& taken)
{
    // This comes first because the tests below read the name. The cut at "=" makes "--config="
    // appear as '--config'; an argument without "=" is quoted whole.
    if (!file || file->empty())
        return "option " + Quoted(argument.substr(0, argument.find('='))) + " needs a file";
    // Empty names never get past the test above, so a non-empty taken means an earlier option set
    // it; even the same name twice is refused.
    if (!taken.empty())
        return "control file given twice: " + Quoted(*file);
    // The file's name stands in the run's lines, which hold 255 characters.
    if (file->size() > static_cast<std::size_t>(ShortText::MaxLength))
        return "control file name longer than 255 characters";
    return {};
}

} // namespace

CommandLine ReadCommandLine(int argc, const char* const argv[])
{
    CommandLine line;
    std::optional<std::string_view> firstOperand;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::optional<std::string_view> file;
        if (optionsEnded || !IsOption(argument)) {
            // The first operand is enough, as the complaint names just one. After "--" even
            // "--help" lands here.
            if (!firstOperand)
                firstOperand = argument;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            line.answered = Answer(UsageText);
            return line;
        } else if (argument == "--version" || argument == "-V") {
            line.answered = Answer(VersionLine);
            return line;
        } else if (argument == "--check") {
            line.check = true;
        } else if (TakeConfigValue(argument, i, argc, argv, file)) {
            // The complaint is sought before controlFile is assigned, while that still holds what
            // an earlier option gave.
            if (const std::string complaint = ConfigComplaint(argument, file, line.controlFile); !complaint.empty()) {
                line.answered = RefuseUsage(complaint);
                return line;
            }
            // The file holds a value here, since ConfigComplaint refuses a missing one.
            line.controlFile = *file;
        } else {
            // Short options are not split, so "-hV" is unknown, and so is a shortened "--conf".
            line.answered = RefuseUsage("unknown option " + Quoted(argument));
            return line;
        }
    }
    // With "x --help" the help has already been answered, and with "x --bad" the complaint was
    // about "--bad"; "x --check" is refused here.
    if (firstOperand)
        line.answered = RefuseUsage("unexpected argument " + Quoted(*firstOperand));
    return line;
}
