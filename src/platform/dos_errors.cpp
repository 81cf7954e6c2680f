// The pending error, the I/O stop and the exit.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/io_failure.h"

namespace {

// Holds the result of the latest unchecked operation until TakeIoError collects it.
int PendingError = 0;

// Four upper-case hex digits of the low 16 bits.
std::string HexWord(unsigned value)
{
    // Four digits and the closing null; the mask below keeps larger values from needing more.
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04X", value & 0xFFFFu);
    return digits;
}

std::string_view BaseName(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The segment half of a location: a hash of the call site's file name, so
// that two sites on the same line of different files still differ.
unsigned FileHash(std::string_view name)
{
    unsigned hash = 0x811C9DC5u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 0x01000193u;
    }
    // Folds the upper half into the lower, so all 32 bits count in the four digits HexWord prints.
    return (hash >> 16) ^ (hash & 0xFFFFu);
}

std::string StopLine(int error, const Site& loc)
{
    // The remainder keeps the number to three digits: 3 prints as "003".
    char number[8];
    std::snprintf(number, sizeof number, "%03u", static_cast<unsigned>(error) % 1000u);
    // Only the file's base name is hashed, so the directory the program was built in does not
    // change the reported location.
    return "Runtime error " + std::string(number) + " at " + HexWord(FileHash(BaseName(loc.file_name()))) + ":" +
           HexWord(loc.line()) + ".\n";
}

void WriteToStandardError(const std::string& line)
{
    std::size_t done = 0;
    while (done < line.size()) {
        // A write may take only part of the line, so the loop goes on from what is done. An
        // interrupted write is tried again; any other failure ends the attempt quietly.
        const ssize_t written = write(STDERR_FILENO, line.data() + done, line.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += static_cast<std::size_t>(written);
    }
}

} // namespace

// Taking the error clears it, so a second call in a row returns 0.
int TakeIoError()
{
    const int taken = PendingError;
    PendingError = 0;
    return taken;
}

void ReportIo(IoMode mode, int error, const Site& loc)
{
    if (mode == IoMode::Unchecked) {
        // Success is stored too: a later unchecked operation that works replaces an earlier error
        // with 0.
        PendingError = error;
        return;
    }
    if (error != 0)
        StopOnIoError(error, loc);
}

void StopOnIoError(int error, const Site& loc)
{
    // Standard error gets the line only when standard output refuses it; the error number is then
    // handed on as the exit status.
    const std::string line = StopLine(error, loc);
    if (!WriteStandardOutput(line))
        WriteToStandardError(line);
    EndProcess(error);
}

void ExitProgram(int status)
{
    EndProcess(status);
}

// Several host reasons share one DOS error; a reason not listed gives the caller's fallback.
int DosErrorForErrno(int hostErrno, int fallback)
{
    switch (hostErrno) {
    case ENOENT:
        return ErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return ErrPathNotFound;
    case EMFILE:
    case ENFILE:
        return ErrTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ETXTBSY:
    case EBUSY:
        return ErrAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErrWriteFailed;
    default:
        return fallback;
    }
}
