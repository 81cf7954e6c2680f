#pragma once
// Directory searches by mask and attributes, entry by entry in DOS names,
// and listings whose searches share one read of their directory.

#include <cstdint>
#include <memory>

#include "platform/text/short_text.h"

// Directory entry attributes.
constexpr std::uint8_t AttrReadOnly = 0x01;
constexpr std::uint8_t AttrHidden = 0x02;
constexpr std::uint8_t AttrSystem = 0x04;
constexpr std::uint8_t AttrVolume = 0x08;
constexpr std::uint8_t AttrDirectory = 0x10;
constexpr std::uint8_t AttrArchive = 0x20;

struct HostSearch;     // the host side of a running directory search

struct DirEntry {
    std::uint8_t Attr = 0;
    std::uint32_t Time = 0;      // packed DOS date (high word) and time (low word)
    std::int64_t Size = 0;       // kept in 64 bits: a file over 2 GiB shows its true size
    ShortText Name;              // the DOS name, at most 12 characters
    std::shared_ptr<HostSearch> search;
};

// 0 and the entry filled, else a DOS error number (18 when nothing more matches).
int SearchFirst(ShortText mask, std::uint8_t attributes, DirEntry& entry);
int SearchNext(DirEntry& entry);

// One listing of a directory: from BeginListing to EndListing the searches
// of a directory share one read of it, and each entry is looked up on the
// host once, so the passes of a listing see the same entries. Outside a
// listing every search reads its directory afresh.
void BeginListing();
void EndListing();
