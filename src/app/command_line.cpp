/*
 * Reads the arguments once from left to right and turns them into an exit status, or into nothing
 * when the run should go on. Help, version and an unknown option end the scan at once through
 * Answer or RefuseUsage. An operand is only remembered, and refused after the scan, so "file
 * --help" still prints the help.
 */
#include "app/command_line.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view UsageText =
    "Usage: kelmopad [-h | --help | -V | --version]\n"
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
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n"
    "Any other argument is refused as a usage error.\n"
    "\n"
    "Environment:\n"
    "  KELMOPAD_DRIVES  drive letters and the host directories they stand for,\n"
    "                   as C=/srv/fido/c;D=/mnt/files (without it, C: is /)\n"
    "  ESCDELAY         milliseconds to wait for the rest of a key after Esc\n"
    "  TERM             the terminal type, looked up in the terminfo database\n"
    "  LC_ALL, LC_CTYPE, LANG\n"
    "                   a UTF-8 locale draws the form's characters exactly; any\n"
    "                   other draws them as near as the terminal allows\n"
    "\n"
    "Exit status:\n"
    "  0    the batch file was written\n"
    "  1    a refusal, an error or a cancellation\n"
    "  2    a usage error: an unknown option or an argument\n"
    "  N    a file operation failed with DOS error N (\"Runtime error N at ...\")\n"
    "\n"
    "The manual: man kelmopad\n";

// KELMOPAD_VERSION must be a string literal, because it is joined to its neighbours at compile
// time.
constexpr std::string_view VersionLine = "kelmopad " KELMOPAD_VERSION "\n";
constexpr std::string_view HelpHint = "Try 'kelmopad --help' for more information.\n";
constexpr int UsageError = 2;

// 0 when the whole text reached standard output, 1 otherwise.
int Answer(std::string_view text)
{
    // A full count from fwrite may only mean that the text sits in the buffer; a failing device
    // can show up first at the flush, so both results count. The flush stands first in the
    // condition below so that it runs even after a short write.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}

int RefuseUsage(std::string_view what, std::string_view argument)
{
    const std::string text = "kelmopad: " + std::string(what) + " '" + std::string(argument) + "'\n" +
                             std::string(HelpHint);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    return UsageError;
}

bool IsOption(std::string_view argument)
{
    // A lone "-" and an empty argument are operands, not options.
    return argument.size() > 1 && argument.front() == '-';
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const argv[])
{
    // The view points into argv, which outlives it. Only the first operand is kept, as the message
    // names just one.
    std::optional<std::string_view> firstOperand;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // After "--" even "-h" is an operand, and is refused as one.
        if (optionsEnded || !IsOption(argument)) {
            if (!firstOperand)
                firstOperand = argument;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            // The first deciding option wins: "-h -x" prints the help, "-x -h" is refused.
            return Answer(UsageText);
        } else if (argument == "--version" || argument == "-V") {
            return Answer(VersionLine);
        } else {
            return RefuseUsage("unknown option", argument);
        }
    }
    // A "--" with nothing after it leaves no operand, so the run goes on.
    if (firstOperand)
        return RefuseUsage("unexpected argument", *firstOperand);
    return std::nullopt;
}
