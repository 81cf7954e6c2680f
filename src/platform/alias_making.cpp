#include "platform/alias_making.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

constexpr std::size_t BaseLength = 8;
constexpr std::size_t LongestName = 12;
constexpr std::size_t ExtWithDot = 4;

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A name ending in one dot loses it, unless it is "." or "..".
void DropTrailingDot(std::string& name)
{
    if (name.empty() || name.back() != '.' || name == "." || name == "..")
        return;
    name.pop_back();
}

// How the environment compares a read name with an alias while it looks for
// the alias's number: as far as the alias's base goes, or further when the
// read name's base is longer than the alias's base and number together.
int CompareWithAlias(const std::string& read, const std::string& alias)
{
    const std::size_t tilde = alias.find('~');
    if (tilde == std::string::npos)
        return std::strcmp(read.c_str(), alias.c_str());
    const std::size_t numberSize = std::strcspn(alias.c_str() + tilde, ".");
    const std::size_t readBase = std::min(std::strcspn(read.c_str(), "."), BaseLength);
    const std::size_t count = readBase > tilde + numberSize ? readBase - numberSize : tilde;
    return std::strncmp(read.c_str(), alias.c_str(), count);
}

struct Directory {
    std::vector<ListedName> names;
    std::unordered_set<std::string> taken;   // every short name so far
    std::vector<std::size_t> aliases;        // the numbered ones, sorted by short name
};

// The environment searches its sorted aliases by halves for one that
// compares equal, then walks on while the next ones do as well, and takes
// the number after the last of them. The comparison is not an order, so the
// search can miss aliases that exist: the walk is kept exactly as it is.
unsigned NextNumber(const Directory& dir, const std::string& read)
{
    long low = 0;
    long high = static_cast<long>(dir.aliases.size()) - 1;
    while (low <= high) {
        const long mid = (low + high) / 2;
        const int order = CompareWithAlias(read, dir.names[dir.aliases[mid]].shortName);
        if (order > 0) {
            low = mid + 1;
        } else if (order < 0) {
            high = mid - 1;
        } else {
            std::size_t last = static_cast<std::size_t>(mid);
            while (last + 1 < dir.aliases.size() &&
                   CompareWithAlias(read, dir.names[dir.aliases[last + 1]].shortName) == 0)
                ++last;
            return dir.names[dir.aliases[last]].number + 1;
        }
    }
    return 1;
}

// Aliases stay sorted by their short names as the environment keeps them;
// the new alias is placed with its trailing dot, which it loses afterwards.
void AddAlias(Directory& dir, std::size_t index)
{
    const std::string& alias = dir.names[index].shortName;
    const auto place = std::upper_bound(dir.aliases.begin(), dir.aliases.end(), alias,
                                        [&](const std::string& a, std::size_t other) {
                                            return std::strcmp(a.c_str(), dir.names[other].shortName.c_str()) < 0;
                                        });
    dir.aliases.insert(place, index);
}

void NameEntry(Directory& dir, const std::string& hostName)
{
    ListedName& entry = dir.names.emplace_back();
    entry.read = ReadNameOf(hostName);
    std::string asIs = entry.read.text;
    DropTrailingDot(asIs);
    if (entry.read.mustNumber || dir.taken.count(asIs) != 0) {
        entry.number = NextNumber(dir, entry.read.text);
        entry.shortName = AliasOf(entry.read, entry.number);
        AddAlias(dir, dir.names.size() - 1);
        DropTrailingDot(entry.shortName);
    } else {
        entry.shortName = asIs;
    }
    dir.taken.insert(entry.shortName);
}

} // namespace

std::vector<ListedName> NameAsListed(const std::vector<std::string>& hostNames)
{
    Directory dir;
    dir.names.reserve(hostNames.size());
    for (const std::string& hostName : hostNames)
        NameEntry(dir, hostName);
    return std::move(dir.names);
}

ReadName ReadNameOf(std::string_view hostName)
{
    ReadName read;
    for (char c : hostName) {
        if (c == ' ')
            read.mustNumber = true;
        else
            read.text.push_back(AsciiUpper(c));
    }
    std::size_t dot = read.text.find('.');
    if (dot != std::string::npos && read.text.size() - dot > ExtWithDot) {
        read.text.erase(0, std::min(read.text.find_first_not_of('.'), read.text.size()));
        read.mustNumber = true;
        dot = read.text.find('.');
    }
    read.hasDot = dot != std::string::npos;
    read.baseLength = read.hasDot ? dot : read.text.size();
    read.mustNumber = read.mustNumber || read.baseLength > BaseLength;
    return read;
}

std::string AliasOf(const ReadName& read, unsigned number)
{
    const std::string digits = std::to_string(number);
    const std::size_t room = BaseLength > digits.size() + 1 ? BaseLength - digits.size() - 1 : 0;
    std::string alias = read.text.substr(0, std::min(read.baseLength, room)) + "~" + digits;
    if (read.hasDot)
        alias += read.text.substr(read.text.rfind('.'), ExtWithDot);
    alias.resize(std::min(alias.size(), LongestName));
    return alias;
}
