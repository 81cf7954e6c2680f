// The I/O stop, the heap's stop and the exit.

#include "platform/host/run_stop.h"

#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <string_view>

#include "platform/console/console.h"
#include "platform/dos_rules/error_numbers.h"
#include "platform/dos_rules/paths.h"
#include "platform/host/host_write.h"
#include "platform/host/path_failure.h"
#include "platform/host/unfinished_file.h"

namespace {

bool HeapStopping = false;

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
    return (hash >> 16) ^ (hash & 0xFFFFu);
}

// The stop line is made without the heap, so that it can still be told
// when the heap is what ran out.
struct StopText {
    char bytes[48];
    int length;
};

StopText StopLine(int error, const Site& loc)
{
    StopText line{};
    line.length = std::snprintf(line.bytes, sizeof line.bytes, "Runtime error %03u at %04X:%04X.\n",
                                static_cast<unsigned>(error) % 1000u, FileHash(BaseName(loc.file_name())),
                                static_cast<unsigned>(loc.line()) & 0xFFFFu);
    return line;
}

} // namespace

void StopOnIoError(int error, const Site& loc)
{
    RemoveUnfinishedFile();
    const StopText stop = StopLine(error, loc);
    const std::string_view line(stop.bytes, static_cast<std::size_t>(stop.length));
    if (!WriteStandardOutput(line))
        WriteAll(STDERR_FILENO, line);
    // No heap is needed here: a stop for want of memory has no path noted.
    EndProcess(error, CurrentFailureLine());
}

void ExitProgram(int status)
{
    RemoveUnfinishedFile();
    EndProcess(status);
}

void StopWhenOutOfDescriptors(int hostErrno, const Site& loc)
{
    if (hostErrno == EMFILE || hostErrno == ENFILE)
        StopOnIoError(ErrTooManyOpenFiles, loc);
}

void ExitOnPath(ShortText path, int status)
{
    RemoveUnfinishedFile();
    EndProcess(status, FailureLineFor(Left(path, LongestPath).View()));
}

// The heap of the program's own texts and lists runs out as the DOS heap
// does: the program stops with 203. Should telling it need the heap again,
// that second request fails the ordinary way.
void StopOnExhaustedHeap()
{
    if (HeapStopping)
        throw std::bad_alloc();
    HeapStopping = true;
    StopOnIoError(ErrHeapOverflow, Site::current());
}

// The heap grows by what each request needs, without the margin the host
// library adds ahead of time and hands back later: so a passing need of the
// heap, such as a directory read, leaves the address space as it found it,
// and the memory check measures what the run really has left.
void WatchHeap()
{
    mallopt(M_TOP_PAD, 0);
    HeapStopping = false;
    std::set_new_handler(StopOnExhaustedHeap);
}
