#include "platform/host/unfinished_file.h"

#include <climits>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A plain buffer and a flag, so that a signal handler can read them at any
// moment: the flag is raised only after the path is complete.
struct NotedPath {
    char path[PATH_MAX];
    volatile std::sig_atomic_t noted = 0;
};

NotedPath UnfinishedFile;
NotedPath UnfinishedDir;

bool Note(NotedPath& noted, const std::string& hostPath)
{
    if (noted.noted || hostPath.size() >= sizeof noted.path)
        return false;
    std::memcpy(noted.path, hostPath.c_str(), hostPath.size() + 1);
    noted.noted = 1;
    return true;
}

// The directory's files, then the directory and the one above it when it is
// left empty; only calls that a signal handler may make.
void RemoveDirectoryOfFiles(char* path)
{
    const int dir = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir >= 0) {
        alignas(dirent64) char block[4096];
        long got;
        while ((got = syscall(SYS_getdents64, dir, block, sizeof block)) > 0) {
            for (long at = 0; at < got;) {
                const auto* item = reinterpret_cast<const dirent64*>(block + at);
                const bool dots = item->d_name[0] == '.' && (item->d_name[1] == '\0' ||
                                                             (item->d_name[1] == '.' && item->d_name[2] == '\0'));
                if (!dots)
                    unlinkat(dir, item->d_name, 0);
                at += item->d_reclen;
            }
        }
        close(dir);
    }
    rmdir(path);
    if (char* slash = std::strrchr(path, '/'); slash != nullptr && slash != path) {
        *slash = '\0';
        rmdir(path);
    }
}

} // namespace

bool NoteUnfinishedFile(const std::string& hostPath)
{
    return Note(UnfinishedFile, hostPath);
}

void ForgetUnfinishedFile()
{
    UnfinishedFile.noted = 0;
}

bool NoteUnfinishedDirectory(const std::string& hostPath)
{
    return Note(UnfinishedDir, hostPath);
}

void ForgetUnfinishedDirectory()
{
    UnfinishedDir.noted = 0;
}

void RemoveUnfinishedFile()
{
    if (UnfinishedFile.noted) {
        UnfinishedFile.noted = 0;
        unlink(UnfinishedFile.path);
    }
    if (UnfinishedDir.noted) {
        UnfinishedDir.noted = 0;
        RemoveDirectoryOfFiles(UnfinishedDir.path);
    }
}
