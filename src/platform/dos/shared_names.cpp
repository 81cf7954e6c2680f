#include "platform/dos/shared_names.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {


bool IsDotEntry(const ListedName& entry)
{
    return entry.shortName == "." || entry.shortName == "..";
}

// The entries whose names can be numbered at all: aliases, real names that
// look like aliases, and twins.
std::vector<bool> FindContenders(const std::vector<ListedName>& listed)
{
    std::vector<bool> contender(listed.size(), false);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const ListedName& entry = listed[i];
        contender[i] = !IsDotEntry(entry) &&
                       (entry.number > 0 || entry.twin || entry.read.text.find('~') != std::string::npos);
    }
    return contender;
}

std::size_t DigitsOf(std::size_t count)
{
    std::size_t digits = 1;
    for (; count >= 10; count /= 10)
        ++digits;
    return digits;
}

// The part of an alias the environment compares while it numbers: the base
// up to its first "~" and no longer than the cut.
std::string ComparedBase(const ReadName& read, std::size_t cut)
{
    const std::size_t tilde = read.text.find('~');
    return read.text.substr(0, std::min({read.baseLength, cut, tilde}));
}

struct BaseHolders {
    std::size_t count = 0;
    bool withTilde = false;   // an alias whose "~" comes before its number: it is compared the shorter
};

} // namespace

// An alias is "~" and a number after at most 8 - (its number's size) base
// characters; a directory of n contenders gives numbers of up to n, so each
// base is cut as the largest number would cut it. An entry's number counts
// the aliases whose cut base begins its read name, when its base is no
// longer than that cut base and number; a read name that holds "~" itself is
// taken to count them always.
std::vector<bool> FindSharedNames(const std::vector<ListedName>& listed)
{
    const std::vector<bool> contender = FindContenders(listed);
    const std::size_t numberSize = 1 + DigitsOf(static_cast<std::size_t>(std::count(contender.begin(), contender.end(), true)));
    const std::size_t cut = DosBaseLength > numberSize ? DosBaseLength - numberSize : 0;

    std::vector<std::string> base(listed.size());
    std::unordered_map<std::string, BaseHolders> holders;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (!contender[i])
            continue;
        base[i] = ComparedBase(listed[i].read, cut);
        BaseHolders& holder = holders[base[i]];
        ++holder.count;
        holder.withTilde = holder.withTilde || listed[i].read.text.find('~') < listed[i].read.baseLength;
    }

    std::vector<bool> shared(listed.size(), false);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (!contender[i])
            continue;
        // Contenders of one compared base always count each other.
        shared[i] = holders[base[i]].count > 1;
        const ReadName& read = listed[i].read;
        const bool holdsTilde = read.text.find('~') != std::string::npos;
        for (std::size_t k = 0; k < base[i].size() && !shared[i]; ++k) {
            const auto other = holders.find(base[i].substr(0, k));
            shared[i] = other != holders.end() &&
                        (holdsTilde || other->second.withTilde || std::min(read.baseLength, DosBaseLength) <= k + numberSize);
        }
    }
    return shared;
}
