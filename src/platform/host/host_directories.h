#pragma once
// One host directory read in a single pass, with the DOS name of every entry.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host/dos_names.h"

struct HostEntry {
    std::string host;   // the host's own name, UTF-8
    std::string dos;    // its DOS name, code page bytes
    NameFault fault = NameFault::None;
};

// 0 and the entries ("." and ".." left out) in the order the host lists
// them, each with its DOS name as the DOS environment makes it from that
// order; else a DOS error number: 3 for a directory that is not there, 4 when
// no descriptor is left, 5 when listing it is denied.
int ReadHostDirectory(const std::string& hostDir, std::vector<HostEntry>& entries);

// A directory's entries as one read found them. A listing that a
// ListingMemo keeps has its names indexed the way a typed name finds its
// entry, since it is looked up many times: the first entry of each DOS name
// and of each host spelling, and of each host name read case-blind the
// least.
struct Listing {
    int error = 0;                     // of the read: no entries when not 0
    std::vector<HostEntry> entries;
    bool indexed = false;
    std::unordered_map<std::string, std::size_t> byDosName;
    std::unordered_map<std::string, std::size_t> byHostName;
    std::unordered_map<std::string, std::size_t> byFoldedHostName;
};

// While one lives, each directory is read once and kept with its listing,
// and what IsHostDirectory and RealHostPath found of each path is kept too:
// a check of many paths through the same directories at one moment asks the
// host of each once. One at a time.
struct ListingMemo {
    ListingMemo();
    ~ListingMemo();
    ListingMemo(const ListingMemo&) = delete;
    ListingMemo& operator=(const ListingMemo&) = delete;
};

// The listing of a host directory: the one the live ListingMemo keeps, else
// read now.
std::shared_ptr<const Listing> ListingOf(const std::string& hostDir);

// The entry spelt exactly so on the host, as ReadHostDirectory gives it
// (found in the memo while a ListingMemo lives); nothing when there is none
// or the directory cannot be read.
std::optional<HostEntry> EntryOfHostName(const std::string& hostDir, const std::string& hostName);

// The entry a typed name (code page bytes) stands for: the one with that DOS
// name, else the one spelt exactly so on the host, else the one whose host
// name reads so case-blind; nullptr when none does, or the directory could
// not be read. The entry lives as long as the listing.
const HostEntry* FindEntry(const Listing& listing, const std::string& typed);

bool IsHostDirectory(const std::string& hostPath);

// The host path with every link, "." and ".." resolved; empty when it
// names nothing.
std::string RealHostPath(const std::string& hostPath);
