/*
 * Fills a search entry from what stat reports, following links; when stat fails, the caller's
 * entry keeps its old contents.
 */
#include "platform/dos/file_entry.h"

#include <sys/stat.h>

#include "platform/host/host_file_times.h"

bool HostFileEntry(const std::string& hostPath, DirEntry& entry)
{
    struct stat info {};
    if (stat(hostPath.c_str(), &info) != 0)
        return false;
    entry = DirEntry{};
    entry.Attr = AttrArchive;
    entry.Size = info.st_size;
    entry.Time = PackFileTime(info.st_mtime);
    return true;
}
