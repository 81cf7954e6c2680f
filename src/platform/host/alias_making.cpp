#include "platform/host/alias_making.h"
#include "platform/dos_rules/paths.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_set>

#include "platform/dos_rules/names.h"
#include "platform/text/text_utils.h"

namespace {

// A name ending in one dot loses it, unless it is "." or "..".
void DropTrailingDot(std::string& name)
{
    if (name.empty() || name.back() != '.' || IsDotName(name))
        return;
    name.pop_back();
}

// A read name as the numbering compares it.
struct Query {
    const std::string& read;
    std::size_t base;   // the characters before its first dot, up to 8
};

Query QueryOf(const std::string& read)
{
    return {read, std::min(std::strcspn(read.c_str(), "."), DosBaseLength)};
}

// An alias in the sorted list, with where its first "~" stands and how far
// its number runs from there to the extension. It holds its name and number
// itself, so that a search along the list reads nothing else.
struct SortedAlias {
    std::array<char, DosNameLength + 1> name;   // ended by a zero
    std::uint8_t tilde;
    std::uint8_t numberSize;
    std::uint32_t number;
    std::uint32_t entry;   // its index in the listing
};

SortedAlias SortedAliasOf(const std::string& alias, unsigned number, std::size_t entry)
{
    SortedAlias sorted{};
    sorted.entry = static_cast<std::uint32_t>(entry);
    alias.copy(sorted.name.data(), DosNameLength);
    const std::size_t tilde = std::min(alias.find('~'), alias.size());
    sorted.tilde = static_cast<std::uint8_t>(tilde);
    sorted.numberSize = static_cast<std::uint8_t>(std::strcspn(alias.c_str() + tilde, "."));
    sorted.number = number;
    return sorted;
}

// How many characters the environment compares of a read name and an alias
// while it looks for a number: as far as the alias's base goes, or further
// when the read name's base is longer than the alias's base and number.
std::size_t ComparedCount(const Query& query, const SortedAlias& alias)
{
    return query.base > alias.tilde + alias.numberSize ? query.base - alias.numberSize : alias.tilde;
}

// A walk along the aliases: those from "from" up to "to" compare equal with
// the read name, and the one at "to" (if any) does not. Every read name with
// the same base length and the same first "compared" characters compares
// the same with them. Aliases of one base come one after another, so the
// walk for the next name of that base is known without walking again. The
// listing order mixes the bases, and a directory of versions holds a base
// for every package and major number, so many walks are remembered at once;
// only long ones, as a short walk costs less than keeping it up to date.
struct WalkMemo {
    bool valid = false;
    std::string read;
    std::size_t base = 0;   // as in its query
    std::size_t compared = 0;
    std::size_t from = 0;
    std::size_t to = 0;
};

constexpr std::size_t RememberedWalks = 128;
constexpr std::size_t LongWalk = 16;

// The numbered aliases in the order of their short names, as the
// environment keeps them in one sorted list. They are held in blocks of a
// few hundred, so that placing a new alias moves only the others of its
// block; the blocks' sizes stand in a Fenwick tree, so that the block of a
// position is found, and a block's growth counted, in a few steps however
// many blocks there are.
struct SortedAliases {
    std::vector<std::vector<SortedAlias>> blocks;
    std::vector<std::size_t> sizes;   // the Fenwick tree: node i at i - 1
    std::size_t count = 0;
};

constexpr std::size_t FullBlock = 512;

struct Place {
    std::size_t block;
    std::size_t offset;
};

// The block that holds a position, or the end of the last block for the
// position after the last alias.
Place PlaceAt(const SortedAliases& sorted, std::size_t position)
{
    const std::size_t blocks = sorted.blocks.size();
    std::size_t block = 0;
    std::size_t rest = position;
    for (std::size_t step = std::bit_floor(blocks); step > 0; step /= 2) {
        if (block + step <= blocks && sorted.sizes[block + step - 1] <= rest) {
            block += step;
            rest -= sorted.sizes[block - 1];
        }
    }
    if (block == blocks)
        return {blocks - 1, sorted.blocks.back().size()};
    return {block, rest};
}

const SortedAlias& AliasAt(const SortedAliases& sorted, std::size_t position)
{
    const Place place = PlaceAt(sorted, position);
    return sorted.blocks[place.block][place.offset];
}

// Reads aliases by position for a search by halves or a walk, which stay
// in one block for most of their steps: the block read last is asked first.
struct AliasReader {
    const SortedAliases& sorted;
    std::size_t block = 0;
    std::size_t first = 0;   // the position of the block's first alias
    std::size_t size = 0;    // 0 until a block is read
};

const SortedAlias& Read(AliasReader& reader, std::size_t position)
{
    if (position < reader.first || position - reader.first >= reader.size) {
        const Place place = PlaceAt(reader.sorted, position);
        reader.block = place.block;
        reader.first = position - place.offset;
        reader.size = reader.sorted.blocks[place.block].size();
    }
    return reader.sorted.blocks[reader.block][position - reader.first];
}

std::size_t FirstPositionOf(const SortedAliases& sorted, std::size_t block)
{
    std::size_t before = 0;
    for (std::size_t node = block; node > 0; node -= node & (~node + 1))
        before += sorted.sizes[node - 1];
    return before;
}

void CountSizes(SortedAliases& sorted)
{
    std::vector<std::size_t>& tree = sorted.sizes;
    tree.resize(sorted.blocks.size());
    for (std::size_t node = 1; node <= tree.size(); ++node)
        tree[node - 1] = sorted.blocks[node - 1].size();
    for (std::size_t node = 1; node <= tree.size(); ++node) {
        const std::size_t parent = node + (node & (~node + 1));
        if (parent <= tree.size())
            tree[parent - 1] += tree[node - 1];
    }
}

// A full block is split in two halves.
void InsertAt(SortedAliases& sorted, std::size_t position, const SortedAlias& alias)
{
    if (sorted.blocks.empty()) {
        sorted.blocks.emplace_back().reserve(FullBlock);
        sorted.sizes.push_back(0);
    }
    const Place place = PlaceAt(sorted, position);
    std::vector<SortedAlias>& into = sorted.blocks[place.block];
    into.insert(into.begin() + static_cast<long>(place.offset), alias);
    ++sorted.count;
    if (into.size() < FullBlock) {
        for (std::size_t node = place.block + 1; node <= sorted.sizes.size(); node += node & (~node + 1))
            ++sorted.sizes[node - 1];
        return;
    }
    std::vector<SortedAlias> upper(into.begin() + FullBlock / 2, into.end());
    upper.reserve(FullBlock);
    into.resize(FullBlock / 2);
    sorted.blocks.insert(sorted.blocks.begin() + static_cast<long>(place.block) + 1, std::move(upper));
    CountSizes(sorted);
}

// The names given as they are (not numbered) and their entries, in an open
// table of slots at most half full: a look-up reads one or two slots next to
// each other. Such a name holds at most 12 bytes, none of them 0. A name
// is given as it is only while no entry holds it, so no two entries of the
// table share one.
struct TakenNames {
    struct Slot {
        std::array<char, DosNameLength> name{};
        std::uint32_t entry = 0;   // the entry's index + 1; 0 for a free slot
    };
    std::vector<Slot> slots = std::vector<Slot>(16);
    std::size_t count = 0;
};

// The slot that holds the name, or the free one where it goes.
TakenNames::Slot& SlotOf(TakenNames& taken, std::string_view name)
{
    std::array<char, DosNameLength> key{};
    name.copy(key.data(), DosNameLength);
    const std::size_t mask = taken.slots.size() - 1;
    for (std::size_t at = std::hash<std::string_view>{}(name)&mask;; at = (at + 1) & mask) {
        TakenNames::Slot& slot = taken.slots[at];
        if (slot.entry == 0 || slot.name == key)
            return slot;
    }
}

void Take(TakenNames& taken, std::string_view name, std::size_t entry)
{
    if (2 * (taken.count + 1) > taken.slots.size()) {
        std::vector<TakenNames::Slot> old(taken.slots.size() * 2);
        old.swap(taken.slots);
        for (const TakenNames::Slot& slot : old)
            if (slot.entry != 0)
                SlotOf(taken, {slot.name.data(), strnlen(slot.name.data(), DosNameLength)}) = slot;
    }
    TakenNames::Slot& slot = SlotOf(taken, name);
    name.copy(slot.name.data(), DosNameLength);
    slot.entry = static_cast<std::uint32_t>(entry + 1);
    ++taken.count;
}

struct Directory {
    std::vector<ListedName> names;
    TakenNames asIs;                         // those without a "~"
    TakenNames asIsTilde;                    // those with one, the only ones an alias can equal
    SortedAliases aliases;                   // the numbered ones
    std::array<WalkMemo, RememberedWalks> memos;
    std::size_t nextMemo = 0;
    std::unordered_set<std::string> hashed;   // the Wine names of the entries before hashedUpTo
    std::size_t hashedUpTo = 0;
};

int Compare(const Query& query, const SortedAlias& alias)
{
    return std::strncmp(query.read.c_str(), alias.name.data(), ComparedCount(query, alias));
}


bool SameWalk(const WalkMemo& memo, const Query& query)
{
    return memo.valid && memo.base == query.base &&
           std::strncmp(memo.read.c_str(), query.read.c_str(), memo.compared) == 0;
}

// Where the walk from a position that compares equal ends: the last alias
// of the run. A walk that reaches the start of a remembered one of the same
// kind ends where that one ends.
std::size_t WalkEnd(Directory& dir, AliasReader& reader, const Query& query, std::size_t from)
{
    std::array<const WalkMemo*, RememberedWalks> same{};
    std::size_t count = 0;
    for (const WalkMemo& memo : dir.memos) {
        if (!SameWalk(memo, query))
            continue;
        if (memo.from <= from && from < memo.to)
            return memo.to - 1;
        same[count++] = &memo;
    }
    WalkMemo walk{true, query.read, query.base, ComparedCount(query, Read(reader, from)), from, from + 1};
    for (; walk.to < dir.aliases.count; ++walk.to) {
        const auto known = std::find_if(same.begin(), same.begin() + static_cast<long>(count),
                                        [&](const WalkMemo* memo) { return memo->from == walk.to; });
        if (known != same.begin() + static_cast<long>(count)) {
            walk.compared = std::max(walk.compared, (*known)->compared);
            walk.to = (*known)->to;
            break;
        }
        const SortedAlias& next = Read(reader, walk.to);
        walk.compared = std::max(walk.compared, ComparedCount(query, next));
        if (Compare(query, next) != 0)
            break;
    }
    if (walk.to - walk.from >= LongWalk) {
        dir.memos[dir.nextMemo] = walk;
        dir.nextMemo = (dir.nextMemo + 1) % dir.memos.size();
    }
    return walk.to - 1;
}

// The environment searches its sorted aliases by halves for one that
// compares equal, then walks on while the next ones do as well, and takes
// the number after the last of them. The comparison is not an order, so the
// search can miss aliases that exist: the walk is kept exactly as it is.
unsigned NextNumber(Directory& dir, const std::string& read)
{
    const Query query = QueryOf(read);
    AliasReader reader{dir.aliases};
    long low = 0;
    long high = static_cast<long>(dir.aliases.count) - 1;
    while (low <= high) {
        const long mid = (low + high) / 2;
        const int order = Compare(query, Read(reader, static_cast<std::size_t>(mid)));
        if (order > 0)
            low = mid + 1;
        else if (order < 0)
            high = mid - 1;
        else
            return Read(reader, WalkEnd(dir, reader, query, static_cast<std::size_t>(mid))).number + 1;
    }
    return 1;
}

// Aliases stay sorted by their short names as the environment keeps them,
// so that aliases of the same name stand next to each other;
// the new alias is placed with its trailing dot, which it loses afterwards.
// It goes after every alias that is not greater: into the block before the
// first one that begins with a greater alias.
std::size_t PlaceOf(const Directory& dir, const std::string& alias)
{
    const auto notGreater = [&](const SortedAlias& other) {
        return std::strcmp(alias.c_str(), other.name.data()) >= 0;
    };
    const std::vector<std::vector<SortedAlias>>& blocks = dir.aliases.blocks;
    const auto next = std::partition_point(blocks.begin(), blocks.end(),
                                           [&](const std::vector<SortedAlias>& block) { return notGreater(block.front()); });
    if (next == blocks.begin())
        return 0;
    const std::vector<SortedAlias>& block = *(next - 1);
    const auto place = std::partition_point(block.begin(), block.end(), notGreater);
    return FirstPositionOf(dir.aliases, static_cast<std::size_t>(next - 1 - blocks.begin())) +
           static_cast<std::size_t>(place - block.begin());
}

// An entry listed earlier that holds this name: false, or true and the
// entry's index. Aliases of one name stand just before where it would go.
bool HeldBefore(Directory& dir, const std::string& name, std::size_t& holder)
{
    const bool tilde = name.find('~') != std::string::npos;
    if (const std::uint32_t asIs = SlotOf(tilde ? dir.asIsTilde : dir.asIs, name).entry; asIs != 0) {
        holder = asIs - 1;
        return true;
    }
    if (!tilde)
        return false;
    const std::size_t after = PlaceOf(dir, name);
    if (after == 0)
        return false;
    const SortedAlias& before = AliasAt(dir.aliases, after - 1);
    holder = before.entry;
    return name == before.name.data();
}

// A remembered walk moves with an alias put before it, grows by one that
// joins its run, and is forgotten when one breaks the run.
void KeepMemos(Directory& dir, std::size_t position, const SortedAlias& alias)
{
    for (WalkMemo& memo : dir.memos) {
        if (!memo.valid || position > memo.to)
            continue;
        if (position < memo.from) {   // the run itself stays as it is
            ++memo.from;
            ++memo.to;
            continue;
        }
        const Query query{memo.read, memo.base};
        memo.compared = std::max(memo.compared, ComparedCount(query, alias));
        const bool joins = Compare(query, alias) == 0;
        if (position < memo.from || (position == memo.from && !joins)) {
            ++memo.from;
            ++memo.to;
        } else if (joins) {
            ++memo.to;
        } else if (position < memo.to) {
            memo.valid = false;
        }
    }
}

// The environment also answers to the names Wine makes of long names
// (four characters, "~" and three of a hash), so that an 8.3 name of that
// shape counts as taken when an entry listed before it hashes to it.
bool IsHashShaped(const std::string& name)
{
    return name.size() >= 8 && name[4] == '~' && name[5] != '.' && name[6] != '.' && name[7] != '.';
}

// The hash takes bytes as signed characters, the ones above 127 below zero.
int LowerOf(char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

std::string HashedName(const std::string& hostName)
{
    static constexpr std::string_view HashChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    static constexpr std::string_view Invalid{"*?<>|\"+,=;[] \345~.", 16};
    const auto substitute = [](char c) {
        return c < 0 || Invalid.find(c) != std::string_view::npos ? '_' : UpperCase(c);
    };
    const char* name = hostName.c_str();
    const char* end = name + hostName.size();
    unsigned short hash = 0xbeef;
    const char* p = name;
    for (; p < end - 1; ++p)
        hash = static_cast<unsigned short>((hash << 3) ^ (hash >> 5) ^ LowerOf(*p) ^ (LowerOf(p[1]) << 8));
    hash = static_cast<unsigned short>((hash << 3) ^ (hash >> 5) ^ LowerOf(*p));
    const char* ext = nullptr;
    for (p = name + 1; p < end - 1; ++p)
        if (*p == '.')
            ext = p;
    std::string hashed;
    int left = 4;
    for (p = name; left > 0; --left, ++p) {
        if (p == end || p == ext)
            break;
        hashed.push_back(substitute(*p));
    }
    while (left-- >= 0)
        hashed.push_back('~');
    hashed += {HashChars[(hash >> 10) & 0x1f], HashChars[(hash >> 5) & 0x1f], HashChars[hash & 0x1f]};
    if (ext != nullptr) {
        hashed.push_back('.');
        for (const char* c = ext + 1; c < ext + 4 && c < end; ++c)
            hashed.push_back(substitute(*c));
    }
    return hashed;
}

// The entries listed before this one are hashed once each, the first time
// a name of the hash's shape comes.
bool IsTaken(Directory& dir, const std::vector<std::string>& hostNames, const std::string& asIs)
{
    std::size_t holder = 0;
    if (HeldBefore(dir, asIs, holder))
        return true;
    if (!IsHashShaped(asIs))
        return false;
    for (; dir.hashedUpTo + 1 < dir.names.size(); ++dir.hashedUpTo)
        dir.hashed.insert(HashedName(hostNames[dir.hashedUpTo]));
    return dir.hashed.count(asIs) != 0;
}

void NameEntry(Directory& dir, const std::vector<std::string>& hostNames, std::size_t index)
{
    ListedName& entry = dir.names.emplace_back();
    const ReadName read = ReadNameOf(hostNames[index]);
    std::string asIs = read.text;
    DropTrailingDot(asIs);
    if (!read.mustNumber && !IsTaken(dir, hostNames, asIs)) {
        Take(asIs.find('~') != std::string::npos ? dir.asIsTilde : dir.asIs, asIs, index);
        entry.shortName = std::move(asIs);
        return;
    }
    entry.number = NextNumber(dir, read.text);
    entry.shortName = AliasOf(read, entry.number);
    const std::size_t position = PlaceOf(dir, entry.shortName);
    DropTrailingDot(entry.shortName);
    std::size_t holder = 0;
    if (HeldBefore(dir, entry.shortName, holder))
        entry.nameTwice = dir.names[holder].nameTwice = true;
    const SortedAlias alias = SortedAliasOf(entry.shortName, entry.number, index);
    InsertAt(dir.aliases, position, alias);
    KeepMemos(dir, position, alias);
}

} // namespace

std::vector<ListedName> NameAsListed(const std::vector<std::string>& hostNames)
{
    Directory dir;
    dir.names.reserve(hostNames.size());
    for (std::size_t i = 0; i < hostNames.size(); ++i)
        NameEntry(dir, hostNames, i);
    return std::move(dir.names);
}

ReadName ReadNameOf(std::string_view hostName)
{
    ReadName read;
    for (char c : hostName) {
        if (c == ' ')
            read.mustNumber = true;
        else
            read.text.push_back(UpperCase(c));
    }
    std::size_t dot = read.text.find('.');
    if (dot != std::string::npos && read.text.size() - dot > DosExtWithDot) {
        read.text.erase(0, std::min(read.text.find_first_not_of('.'), read.text.size()));
        read.mustNumber = true;
        dot = read.text.find('.');
    }
    read.hasDot = dot != std::string::npos;
    read.baseLength = read.hasDot ? dot : read.text.size();
    read.mustNumber = read.mustNumber || read.baseLength > DosBaseLength;
    return read;
}

std::string AliasOf(const ReadName& read, unsigned number)
{
    const std::string digits = std::to_string(number);
    const std::size_t room = DosBaseLength > digits.size() + 1 ? DosBaseLength - digits.size() - 1 : 0;
    std::string alias = read.text.substr(0, std::min(read.baseLength, room)) + "~" + digits;
    if (read.hasDot)
        alias += read.text.substr(read.text.rfind('.'), DosExtWithDot);
    alias.resize(std::min(alias.size(), DosNameLength));
    return alias;
}
