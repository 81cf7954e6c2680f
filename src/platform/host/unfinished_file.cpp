#include "platform/host/unfinished_file.h"

#include <climits>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace {

// A plain buffer and a flag, so that a signal handler can read them at any
// moment: the flag is raised only after the path is complete.
char UnfinishedPath[PATH_MAX];
volatile std::sig_atomic_t HasUnfinished = 0;

} // namespace

bool NoteUnfinishedFile(const std::string& hostPath)
{
    if (HasUnfinished || hostPath.size() >= sizeof UnfinishedPath)
        return false;
    std::memcpy(UnfinishedPath, hostPath.c_str(), hostPath.size() + 1);
    HasUnfinished = 1;
    return true;
}

void ForgetUnfinishedFile()
{
    HasUnfinished = 0;
}

void RemoveUnfinishedFile()
{
    if (!HasUnfinished)
        return;
    HasUnfinished = 0;
    unlink(UnfinishedPath);
}
