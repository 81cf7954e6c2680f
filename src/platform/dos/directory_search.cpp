// Directory searches over host directories, in DOS names, and file times.

#include "platform/dos/directory_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/console/console.h"
#include "platform/dos/errors.h"
#include "platform/dos_rules/names.h"
#include "platform/host/host_drives.h"
#include "platform/host/host_file_times.h"
#include "platform/host/host_paths.h"

namespace {

// What a search tells of an entry, looked up on the host once.
struct EntryFacts {
    bool known = false;
    bool exists = false;
    std::uint8_t attr = 0;
    std::uint32_t time = 0;
    std::int64_t size = 0;
};

// One read of a host directory: its entries with their DOS names, and each
// entry's facts once a search has needed them.
struct DirectoryRead {
    std::string dir;
    std::vector<HostEntry> entries;   // "." and ".." first below a root
    std::vector<EntryFacts> facts;
    int fd = -1;                      // the directory, for looking entries up by their names alone

    DirectoryRead() = default;
    DirectoryRead(const DirectoryRead&) = delete;
    DirectoryRead& operator=(const DirectoryRead&) = delete;
    ~DirectoryRead()
    {
        if (fd >= 0)
            close(fd);
    }
};

// Inside a listing, the searches of one directory share its read.
bool InListing = false;
std::shared_ptr<DirectoryRead> ListingRead;

} // namespace

struct HostSearch {
    std::shared_ptr<DirectoryRead> read;
    std::string mask;
    std::uint8_t attributes = 0;
    std::size_t next = 0;
};

namespace {

constexpr std::uint8_t ChosenByMask = AttrHidden | AttrSystem | AttrDirectory;
// Each entry of a search is looked up on the host; over a huge directory a
// cancel is answered every so many entries. Searches run only while the form
// is up: after YES the run goes on to its end, as it does after a key wait.
constexpr std::size_t CancelCheckEntries = 256;

std::uint8_t AttributesOf(const std::string& hostName, const struct stat& info)
{
    std::uint8_t attr = 0;
    if (S_ISDIR(info.st_mode))
        attr |= AttrDirectory;
    else if (S_ISREG(info.st_mode))
        attr |= AttrArchive;
    else
        attr |= AttrSystem;
    if ((info.st_mode & S_IWUSR) == 0)
        attr |= AttrReadOnly;
    if (!hostName.empty() && hostName[0] == '.' && !IsDotName(hostName))
        attr |= AttrHidden;
    return attr;
}

// Normal files always match; a hidden, system or directory entry only when
// the mask asks for each of those attributes it has.
bool AttributesMatch(std::uint8_t attr, std::uint8_t mask)
{
    return (attr & ChosenByMask & ~mask) == 0;
}

const EntryFacts& FactsOf(DirectoryRead& read, std::size_t index)
{
    EntryFacts& facts = read.facts[index];
    if (facts.known)
        return facts;
    facts.known = true;
    const HostEntry& entry = read.entries[index];
    struct stat info {};
    const bool found = read.fd >= 0 ? fstatat(read.fd, entry.host.c_str(), &info, 0) == 0
                                    : stat((read.dir + "/" + entry.host).c_str(), &info) == 0;
    if (!found)
        return facts;
    facts.exists = true;
    facts.attr = AttributesOf(entry.host, info);
    facts.time = PackFileTime(info.st_mtime);
    facts.size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::int64_t>(info.st_size);
    return facts;
}

int NextMatch(HostSearch& search, DirEntry& entry)
{
    DirectoryRead& read = *search.read;
    while (search.next < read.entries.size()) {
        const std::size_t index = search.next++;
        if (index % CancelCheckEntries == 0)
            AnswerPendingCancel();
        if (!MatchesMask(read.entries[index].dos, search.mask))
            continue;
        const EntryFacts& facts = FactsOf(read, index);
        if (!facts.exists || !AttributesMatch(facts.attr, search.attributes))
            continue;
        entry.Attr = facts.attr;
        entry.Time = facts.time;
        entry.Size = facts.size;
        entry.Name = ShortText(read.entries[index].dos);
        return 0;
    }
    return ErrNoMoreFiles;
}

int ReadDirectory(const FilePlace& place, std::string hostDir, std::shared_ptr<DirectoryRead>& read)
{
    read = std::make_shared<DirectoryRead>();
    read->dir = std::move(hostDir);
    std::vector<HostEntry> listed;
    if (const int error = ReadHostDirectory(read->dir, listed))
        return error;
    if (!place.steps.empty()) {
        read->entries.push_back({".", "."});
        read->entries.push_back({"..", ".."});
    }
    read->entries.insert(read->entries.end(), std::make_move_iterator(listed.begin()),
                         std::make_move_iterator(listed.end()));
    read->facts.resize(read->entries.size());
    read->fd = open(read->dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return 0;
}

int StartSearch(std::string_view text, HostSearch& search)
{
    FilePlace place;
    if (const int error = LocateFile(text, place))
        return error;
    search.mask = place.name;
    std::string hostDir = HostPathOf(place.drive, place.steps);
    if (InListing && ListingRead && ListingRead->dir == hostDir) {
        search.read = ListingRead;
        return 0;
    }
    if (const int error = ReadDirectory(place, std::move(hostDir), search.read))
        return error;
    if (InListing)
        ListingRead = search.read;
    return 0;
}

} // namespace

int SearchFirst(ShortText mask, std::uint8_t attributes, DirEntry& entry)
{
    auto search = std::make_shared<HostSearch>();
    search->attributes = attributes;
    entry.search.reset();
    if (const int error = StartSearch(mask.View(), *search))
        return error;
    entry.search = search;
    return NextMatch(*search, entry);
}

int SearchNext(DirEntry& entry)
{
    if (!entry.search)
        return ErrNoMoreFiles;
    return NextMatch(*entry.search, entry);
}

void BeginListing()
{
    InListing = true;
    ListingRead.reset();
}

void EndListing()
{
    InListing = false;
    ListingRead.reset();
}
