// Directory searches over host directories, in DOS names, and file times.

#include <sys/stat.h>

#include "platform/dos.h"
#include "platform/dos_names.h"
#include "platform/host_drives.h"
#include "platform/host_file_times.h"
#include "platform/host_paths.h"

// The state of one search between calls: "next" is the index of the first entry not yet looked at.
struct HostSearch {
    std::string dir;                 // the host directory searched
    std::vector<HostEntry> entries;  // "." and ".." first below a root
    std::string mask;
    std::uint8_t attributes = 0;
    std::size_t next = 0;
};

namespace {

constexpr std::uint8_t ChosenByMask = AttrHidden | AttrSystem | AttrDirectory;

std::uint8_t AttributesOf(const std::string& hostName, const struct stat& info)
{
    std::uint8_t attr = 0;
    if (S_ISDIR(info.st_mode))
        attr |= AttrDirectory;
    else if (S_ISREG(info.st_mode))
        attr |= AttrArchive;
    else
        attr |= AttrSystem;
    // Only the owner's write bit counts, whoever runs the program.
    if ((info.st_mode & S_IWUSR) == 0)
        attr |= AttrReadOnly;
    if (hostName.size() > 1 && hostName[0] == '.' && hostName != "..")
        attr |= AttrHidden;
    return attr;
}

// Normal files always match; a hidden, system or directory entry only when
// the mask asks for each of those attributes it has.
bool AttributesMatch(std::uint8_t attr, std::uint8_t mask)
{
    // What is left are attributes the entry has and the mask lacks; read-only and archive play no
    // part. A hidden directory under a mask of AttrDirectory alone leaves AttrHidden and is passed
    // over.
    return (attr & ChosenByMask & ~mask) == 0;
}

int NextMatch(HostSearch& search, DirEntry& entry)
{
    while (search.next < search.entries.size()) {
        // Stepped past before any test, so that neither a skipped nor a returned entry comes up
        // again.
        const HostEntry& candidate = search.entries[search.next++];
        if (!MatchesMask(candidate.dos, search.mask))
            continue;
        struct stat info {};
        const std::string path = candidate.host == "." ? search.dir : search.dir + "/" + candidate.host;
        // stat follows links, so a link shows the attributes of its target. An entry that cannot
        // be looked up, such as a link to nothing, is skipped and does not end the search.
        if (stat(path.c_str(), &info) != 0)
            continue;
        const std::uint8_t attr = AttributesOf(candidate.host, info);
        if (!AttributesMatch(attr, search.attributes))
            continue;
        entry.Attr = attr;
        entry.Time = PackFileTime(info.st_mtime);
        entry.Size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::int64_t>(info.st_size);
        entry.Name = ShortText(candidate.dos);
        return 0;
    }
    return ErrNoMoreFiles;
}

int StartSearch(std::string_view text, HostSearch& search)
{
    if (const int error = CheckPathLimits(text))
        return error;
    FilePlace place;
    if (const int error = LocateFile(text, place))
        return error;
    search.mask = place.name;
    search.dir = HostPathOf(place.drive, place.steps);
    std::vector<HostEntry> listed;
    if (const int error = ReadHostDirectory(search.dir, listed))
        return error;
    // Without steps the place is a root, which has no "." and ".." in DOS.
    if (!place.steps.empty()) {
        search.entries.push_back({".", "."});
        search.entries.push_back({"..", ".."});
    }
    search.entries.insert(search.entries.end(), std::make_move_iterator(listed.begin()),
                          std::make_move_iterator(listed.end()));
    return 0;
}

} // namespace

// The DOS names of the directory are made once here, in one read of it.
int SearchFirst(ShortText mask, std::uint8_t attributes, DirEntry& entry)
{
    auto search = std::make_shared<HostSearch>();
    search->attributes = attributes;
    // Let go before anything can fail: after an error SearchNext then reports no more files and
    // does not go on with an earlier search.
    entry.search.reset();
    if (const int error = StartSearch(mask.View(), *search))
        return error;
    entry.search = search;
    // The search stays attached even when nothing matches; "next" is then at the end, and
    // SearchNext gives ErrNoMoreFiles again.
    return NextMatch(*search, entry);
}

int SearchNext(DirEntry& entry)
{
    if (!entry.search)
        return ErrNoMoreFiles;
    return NextMatch(*entry.search, entry);
}
