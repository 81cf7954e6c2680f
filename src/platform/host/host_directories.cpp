#include "platform/host/host_directories.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <memory>
#include <new>
#include <unordered_map>

#include "platform/dos_rules/error_numbers.h"
#include "platform/dos_rules/names.h"
#include "platform/host/dos_names.h"
#include "platform/host/host_errors.h"
#include "platform/text/code_page_866.h"
#include "platform/text/text_utils.h"

namespace {

// "<", ">", "|" and control characters stand in no DOS path. A name that
// holds one finds no entry, not even by its host spelling, so that no path
// the system accepts can redirect, pipe or split the batch lines it is
// written into; an entry whose name holds one cannot be named at all.
bool HoldsRedirection(const std::string& typed)
{
    return typed.find_first_of("<>|") != std::string::npos ||
           std::any_of(typed.begin(), typed.end(), IsControlChar);
}

// The host had no memory to open the directory with: that is no answer
// about the directory, and is met as the heap's own requests are, by the
// handler the run keeps for an exhausted heap.
[[noreturn]] void RunOutOfHeap()
{
    if (const std::new_handler exhausted = std::get_new_handler())
        exhausted();
    throw std::bad_alloc();
}

} // namespace

int ReadHostDirectory(const std::string& hostDir, std::vector<HostEntry>& entries)
{
    entries.clear();
    DIR* dir = opendir(hostDir.c_str());
    if (dir == nullptr) {
        if (errno == ENOMEM)
            RunOutOfHeap();
        const int error = DosErrorForErrno(errno, ErrPathNotFound);
        return error == ErrFileNotFound ? ErrPathNotFound : error;
    }
    std::vector<std::string> names;
    while (const dirent* item = readdir(dir))
        names.emplace_back(item->d_name);
    closedir(dir);

    std::vector<DosName> dosNames = MakeDosNames(names);
    entries.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!IsDotName(names[i]))
            entries.push_back({std::move(names[i]), std::move(dosNames[i].name), dosNames[i].fault});
    }
    return 0;
}

namespace {

// What a ListingMemo keeps, by host path.
struct Memo {
    std::unordered_map<std::string, std::shared_ptr<const Listing>> listings;
    std::unordered_map<std::string, bool> directories;
    std::unordered_map<std::string, std::string> realPaths;
};

std::unique_ptr<Memo> Remembered;

bool IsHostDirectoryNow(const std::string& hostPath)
{
    struct stat info {};
    return stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string RealHostPathNow(const std::string& hostPath)
{
    char* real = realpath(hostPath.c_str(), nullptr);
    if (real == nullptr)
        return {};
    std::string resolved = real;
    std::free(real);
    return resolved;
}

void IndexListing(Listing& listing)
{
    listing.indexed = true;
    std::string bytes;
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
        const HostEntry& entry = listing.entries[i];
        listing.byDosName.try_emplace(UpperName(entry.dos), i);
        listing.byHostName.try_emplace(entry.host, i);
        if (!Utf8ToCodePage(entry.host, bytes))
            continue;
        const auto [at, isNew] = listing.byFoldedHostName.try_emplace(UpperName(bytes), i);
        if (!isNew && entry.host < listing.entries[at->second].host)
            at->second = i;
    }
}

std::shared_ptr<Listing> ListingNow(const std::string& hostDir)
{
    auto listing = std::make_shared<Listing>();
    listing->error = ReadHostDirectory(hostDir, listing->entries);
    return listing;
}

const HostEntry* FindIndexed(const Listing& listing, const std::string& typed)
{
    for (const auto* index : {&listing.byDosName, &listing.byHostName, &listing.byFoldedHostName}) {
        const std::string key = index == &listing.byHostName ? CodePageToUtf8(typed) : UpperName(typed);
        if (const auto at = index->find(key); at != index->end())
            return &listing.entries[at->second];
    }
    return nullptr;
}

// The same three tries as the index makes, each a scan.
const HostEntry* FindScanned(const std::vector<HostEntry>& entries, const std::string& typed)
{
    for (const HostEntry& entry : entries)
        if (SameName(entry.dos, typed))
            return &entry;
    const std::string spelt = CodePageToUtf8(typed);
    for (const HostEntry& entry : entries)
        if (entry.host == spelt)
            return &entry;
    const HostEntry* first = nullptr;
    std::string bytes;
    for (const HostEntry& entry : entries)
        if (Utf8ToCodePage(entry.host, bytes) && SameName(bytes, typed) && (first == nullptr || entry.host < first->host))
            first = &entry;
    return first;
}

} // namespace

ListingMemo::ListingMemo()
{
    Remembered = std::make_unique<Memo>();
}

ListingMemo::~ListingMemo()
{
    Remembered.reset();
}

std::shared_ptr<const Listing> ListingOf(const std::string& hostDir)
{
    if (!Remembered)
        return ListingNow(hostDir);
    auto [at, isNew] = Remembered->listings.try_emplace(hostDir);
    if (isNew) {
        std::shared_ptr<Listing> listing = ListingNow(hostDir);
        IndexListing(*listing);
        at->second = std::move(listing);
    }
    return at->second;
}

std::optional<HostEntry> EntryOfHostName(const std::string& hostDir, const std::string& hostName)
{
    const std::shared_ptr<const Listing> listing = ListingOf(hostDir);
    if (listing->indexed) {
        const auto at = listing->byHostName.find(hostName);
        return at == listing->byHostName.end() ? std::nullopt : std::optional(listing->entries[at->second]);
    }
    for (const HostEntry& entry : listing->entries)
        if (entry.host == hostName)
            return entry;
    return std::nullopt;
}

const HostEntry* FindEntry(const Listing& listing, const std::string& typed)
{
    if (HoldsRedirection(typed))
        return nullptr;
    return listing.indexed ? FindIndexed(listing, typed) : FindScanned(listing.entries, typed);
}

bool IsHostDirectory(const std::string& hostPath)
{
    if (!Remembered)
        return IsHostDirectoryNow(hostPath);
    auto [at, isNew] = Remembered->directories.try_emplace(hostPath);
    if (isNew)
        at->second = IsHostDirectoryNow(hostPath);
    return at->second;
}

// An entry that is no link lies where its directory really lies: its real
// path is the directory's, kept, and its own name, which asks the host once
// for the entry instead of once for every directory on the way.
std::string RealHostPathKept(const std::string& hostPath)
{
    const std::size_t slash = hostPath.rfind('/');
    const std::string name = slash == std::string::npos ? std::string() : hostPath.substr(slash + 1);
    if (slash == std::string::npos || slash == 0 || name.empty() || name == "." || name == "..")
        return RealHostPathNow(hostPath);
    struct stat info {};
    if (lstat(hostPath.c_str(), &info) != 0)
        return {};
    if (S_ISLNK(info.st_mode))
        return RealHostPathNow(hostPath);
    const std::string dir = RealHostPath(hostPath.substr(0, slash));
    if (dir.empty())
        return {};
    return (dir == "/" ? "" : dir) + "/" + name;
}

std::string RealHostPath(const std::string& hostPath)
{
    if (!Remembered)
        return RealHostPathNow(hostPath);
    if (const auto at = Remembered->realPaths.find(hostPath); at != Remembered->realPaths.end())
        return at->second;
    std::string real = RealHostPathKept(hostPath);
    Remembered->realPaths.emplace(hostPath, real);
    return real;
}
