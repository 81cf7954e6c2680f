// The alias numbering, which remembers its walks along the sorted aliases
// for speed, against a plain walk that does each step as the DOS
// environment does it: two sorted lists, a search by halves, a walk on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/host/alias_making.h"

namespace {

struct PlainEntry {
    std::string shortName;
    unsigned number = 0;
};

// Both lists hold indexes into entries, not pointers, since entries moves its elements as it
// grows. An entry that kept its own name stands only in byName, so the numbering never sees it,
// even if it looks like an alias.
struct PlainDirectory {
    std::vector<PlainEntry> entries;
    std::vector<std::size_t> byName;    // every entry, sorted by its short name
    std::vector<std::size_t> aliases;   // the numbered ones, sorted likewise
};

// Takes off a single trailing dot, so LETTER43.. keeps one. The two dot entries stay whole, but
// three dots become two.
bool DropDot(std::string& name)
{
    if (name.empty() || name.back() != '.' || name == "." || name == "..")
        return false;
    name.pop_back();
    return true;
}

// How far an alias and a read name are compared while numbering.
int CompareForNumber(const std::string& read, const std::string& alias)
{
    const std::size_t tilde = alias.find('~');
    if (tilde == std::string::npos)
        return std::strcmp(read.c_str(), alias.c_str());
    const std::size_t numberSize = std::strcspn(alias.c_str() + tilde, ".");
    const std::size_t readBase = std::min<std::size_t>(std::strcspn(read.c_str(), "."), 8);
    // With a base longer than the alias's whole base, the comparison goes past the tilde, to where
    // this name's own number would begin. HTOPLONG against HTOP~1 compares 8 - 2 = 6 characters
    // and differs; LONGNAME_B against LONGNA~1 compares the 6 before the tilde and is equal.
    const std::size_t count = readBase > tilde + numberSize ? readBase - numberSize : tilde;
    return std::strncmp(read.c_str(), alias.c_str(), count);
}

unsigned NumberFor(const PlainDirectory& dir, const std::string& read)
{
    long low = 0;
    // Signed, as high falls to -1 when the list is empty or the name sorts before every alias.
    long high = static_cast<long>(dir.aliases.size()) - 1;
    while (low <= high) {
        long mid = (low + high) / 2;
        const int order = CompareForNumber(read, dir.entries[dir.aliases[mid]].shortName);
        if (order > 0) {
            low = mid + 1;
        } else if (order < 0) {
            high = mid - 1;
        } else {
            unsigned found = 0;
            // The hit may lie anywhere in a run of equal aliases, so the walk goes on to the end
            // of the run and takes the number of its last entry, not the highest one.
            do {
                found = dir.entries[dir.aliases[mid]].number;
                ++mid;
            } while (mid < static_cast<long>(dir.aliases.size()) &&
                     CompareForNumber(read, dir.entries[dir.aliases[mid]].shortName) == 0);
            return found + 1;
        }
    }
    // Also reached when a match exists but the halving passes it by. With HTOP-3~1, HTOP_L~1 and
    // HTOP~1 in the list, HTOP.PART3.RAR sorts below the middle one and above the first, so the
    // search ends and 1 is given a second time.
    return 1;
}

bool Holds(const PlainDirectory& dir, std::string name)
{
    // Stored names have lost their trailing dot already, so the name asked for must lose its own
    // before the comparison. It is taken by value for this.
    DropDot(name);
    return std::any_of(dir.byName.begin(), dir.byName.end(),
                       [&](std::size_t i) { return dir.entries[i].shortName == name; });
}

void InsertSorted(PlainDirectory& dir, std::vector<std::size_t>& list, std::size_t index, const std::string& name)
{
    auto place = list.begin();
    // An equal name goes behind those already there, so twins keep the order in which they were
    // added.
    while (place != list.end() && std::strcmp(name.c_str(), dir.entries[*place].shortName.c_str()) >= 0)
        ++place;
    list.insert(place, index);
}

void AddPlain(PlainDirectory& dir, const std::string& host)
{
    std::string read;
    bool mustNumber = false;
    for (char c : host) {
        if (c == ' ')
            mustNumber = true;
        else
            read.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
    }
    std::size_t dot = read.find('.');
    // More than three characters after the first dot force a number, and only then do leading dots
    // go: .bashrc becomes BASHRC~1, while .ab stays .AB. A name of dots alone is emptied here and
    // ends as ~1.
    if (dot != std::string::npos && read.size() - dot > 4) {
        read.erase(0, read.find_first_not_of('.') == std::string::npos ? read.size() : read.find_first_not_of('.'));
        mustNumber = true;
        dot = read.find('.');
    }
    const std::size_t length = dot == std::string::npos ? read.size() : dot;
    mustNumber = mustNumber || length > 8 || Holds(dir, read);

    // The new entry is in neither list until its name is made, so it cannot meet itself in the
    // search.
    const std::size_t index = dir.entries.size();
    PlainEntry& entry = dir.entries.emplace_back();
    if (mustNumber) {
        entry.number = NumberFor(dir, read);
        const std::string digits = std::to_string(entry.number);
        // Room is kept for the tilde and the digits within eight characters: number 10 leaves 8 -
        // 2 - 1 = 5 of the base.
        const std::size_t copied = length + digits.size() + 1 > 8 ? 8 - digits.size() - 1 : length;
        entry.shortName = read.substr(0, copied) + "~" + digits;
        if (dot != std::string::npos)
            entry.shortName = (entry.shortName + read.substr(read.rfind('.'), 4)).substr(0, 12);
        // The alias is sorted in before its trailing dot is dropped, whereas byName gets the final
        // name.
        InsertSorted(dir, dir.aliases, index, entry.shortName);
    } else {
        entry.shortName = read;
    }
    DropDot(dir.entries[index].shortName);
    InsertSorted(dir, dir.byName, index, dir.entries[index].shortName);
}

// Names of few letters, dots, blanks, digits and tildes, so that bases,
// twins and alias-like names meet often; none of the shape that the Wine
// hash answers to, which the plain walk leaves out.
std::vector<std::string> CollidingNames(std::mt19937& random, int count)
{
    static constexpr std::string_view Letters = "aAbB..  ~12xyLONGNAMEtxt";
    std::vector<std::string> names;
    std::set<std::string> seen{".", ".."};
    while (static_cast<int>(names.size()) < count) {
        std::string name;
        const int length = 1 + static_cast<int>(random() % 16);
        for (int i = 0; i < length; ++i)
            name += Letters[random() % Letters.size()];
        if (name.size() >= 5 && name[4] == '~')
            continue;
        if (seen.insert(name).second)
            names.push_back(name);
    }
    return names;
}

void ExpectNamedAsPlain(const std::vector<std::string>& host, int round)
{
    const std::vector<ListedName> listed = NameAsListed(host);
    PlainDirectory plain;
    for (const std::string& name : host)
        AddPlain(plain, name);
    for (std::size_t i = 0; i < host.size(); ++i)
        ASSERT_EQ(listed[i].shortName, plain.entries[i].shortName) << '"' << host[i] << "\" round " << round;
}

TEST(AliasWalk, RememberedWalksNameAsThePlainWalk)
{
    std::mt19937 random(1974);
    for (int round = 0; round < 3000; ++round)
        ExpectNamedAsPlain(CollidingNames(random, 5 + static_cast<int>(random() % 120)), round);
}

// Listings long enough that the sorted aliases are kept in many blocks:
// aliases placed at the edges of blocks, searches and walks across them.
TEST(AliasWalk, LongListingsNameAsThePlainWalk)
{
    std::mt19937 random(2027);
    for (int round = 0; round < 4; ++round)
        ExpectNamedAsPlain(CollidingNames(random, 3000 + static_cast<int>(random() % 3000)), round);
}

} // namespace
