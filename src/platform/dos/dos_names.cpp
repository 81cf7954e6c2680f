#include "platform/dos/dos_names.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos/alias_making.h"
#include "platform/dos/shared_names.h"
#include "platform/text/code_page_866.h"

namespace {

constexpr char Substitute = '_';

struct NameParts {
    std::string_view base;
    std::string_view ext;
    bool dotted = false;
};

NameParts SplitAtDot(std::string_view name)
{
    if (name == "." || name == "..")
        return {name, {}, false};
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return {name, {}, false};
    return {name.substr(0, dot), name.substr(dot + 1), true};
}

bool AllowedPart(std::string_view part, std::size_t longest)
{
    if (part.empty() || part.size() > longest)
        return false;
    return std::none_of(part.begin(), part.end(),
                        [](char c) { return c == '.' || IsForbiddenInName(static_cast<unsigned char>(c)); });
}

// One part of a name or of a mask laid out in its fixed field, with "*"
// spread as "?" over the rest and blanks after the end, as DOS compares them.
std::string FieldOf(std::string_view part, std::size_t width)
{
    std::string field;
    for (char c : part) {
        if (field.size() == width)
            break;
        if (c == '*') {
            field.append(width - field.size(), '?');
            break;
        }
        field.push_back(static_cast<char>(CodePageUpper(static_cast<unsigned char>(c))));
    }
    field.append(width - field.size(), ' ');
    return field;
}

bool FieldMatches(const std::string& name, const std::string& mask)
{
    for (std::size_t i = 0; i < name.size(); ++i)
        if (mask[i] != '?' && mask[i] != name[i])
            return false;
    return true;
}

// A name outside ASCII read as the environment reads names, but in its code
// page characters: upper-cased, without blanks and leading dots, forbidden
// characters and inner dots as "_", the extension after the last dot.
std::string Cleaned(std::string_view part)
{
    std::string clean;
    for (char c : part) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == ' ')
            continue;
        clean.push_back(c == '.' || IsForbiddenInName(u) ? Substitute : static_cast<char>(CodePageUpper(u)));
    }
    return clean;
}

ReadName CodePageReadName(const std::string& hostName)
{
    const std::string bytes = Utf8ToCodePageLossy(hostName);
    std::string_view rest = bytes;
    while (!rest.empty() && rest.front() == '.')
        rest.remove_prefix(1);
    const std::size_t dot = rest.rfind('.');
    std::string base = Cleaned(rest.substr(0, dot));
    const std::string ext = dot == std::string_view::npos ? std::string() : Cleaned(rest.substr(dot + 1)).substr(0, DosExtLength);
    if (base.empty())
        base = std::string(1, Substitute);
    base.resize(std::min(base.size(), DosBaseLength));
    ReadName read;
    read.baseLength = base.size();
    read.hasDot = !ext.empty();
    read.text = read.hasDot ? base + "." + ext : base;
    return read;
}

bool IsAscii(std::string_view name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// DOS takes these names, with any extension, for its devices.
bool IsDeviceName(std::string_view name)
{
    const std::string_view base = name.substr(0, name.find('.'));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
        return true;
    return base.size() == 4 && (base.substr(0, 3) == "COM" || base.substr(0, 3) == "LPT") && base[3] >= '1' &&
           base[3] <= '9';
}

// A name of dots alone that is not the directory's own "." or ".." would
// pass for one of them.
NameFault FaultOf(const std::string& host, const std::string& name, bool shared)
{
    if (name == "." || name == "..")
        return host == name ? NameFault::None : NameFault::Invalid;
    if (IsDeviceName(name))
        return NameFault::Device;
    if (shared)
        return NameFault::Shared;
    return IsShortName(name) ? NameFault::None : NameFault::Invalid;
}

// The upper-cased names given so far, and the next number to try for each
// alias shape.
struct NameOwners {
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, unsigned> nextNumber;
};

template <typename Make>
std::string FirstFree(NameOwners& owners, const std::string& shape, Make aliasWith)
{
    unsigned& number = owners.nextNumber.try_emplace(shape, 1).first->second;
    std::string alias = aliasWith(number);
    while (owners.names.count(UpperName(alias)) != 0)
        alias = aliasWith(++number);
    ++number;
    return alias;
}

std::string FreeAlias(NameOwners& owners, const ReadName& read)
{
    return FirstFree(owners, read.text.substr(0, read.baseLength) + "." + std::to_string(read.hasDot),
                     [&](unsigned number) {
                         std::string alias = AliasOf(read, number);
                         if (alias.back() == '.')   // an empty extension, which the environment drops
                             alias.pop_back();
                         return alias;
                     });
}

// A name outside ASCII keeps its code page form: upper-cased when it is an
// 8.3 name, else an alias of the code page characters.
std::string CodePageName(NameOwners& owners, const std::string& hostName)
{
    std::string bytes;
    if (Utf8ToCodePage(hostName, bytes) && IsShortName(bytes) && owners.names.count(UpperName(bytes)) == 0)
        return UpperName(bytes);
    const ReadName read = CodePageReadName(hostName);
    const std::string ext = read.hasDot ? read.text.substr(read.baseLength + 1) : std::string();
    return FirstFree(owners, read.text.substr(0, std::min<std::size_t>(read.baseLength, 6)) + "." + ext,
                     [&](unsigned number) { return AliasOf(read, number); });
}

// Entries outside ASCII, and the entries the environment named alike, get
// names no other entry holds: the first of those named alike keeps its
// name, and all of them are refused.
void NameTheRest(std::vector<DosName>& names, const std::vector<ListedName>& listed,
                 const std::vector<std::string>& hostNames, const std::vector<std::size_t>& later)
{
    NameOwners owners;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].name.empty())
            owners.names.insert(names[i].name);
    for (std::size_t i : later) {
        if (!IsAscii(hostNames[i])) {
            names[i] = {CodePageName(owners, hostNames[i]), NameFault::NotAscii};
        } else {
            const bool first = owners.names.count(listed[i].shortName) == 0;
            names[i] = {first ? listed[i].shortName : FreeAlias(owners, listed[i].read), NameFault::Shared};
        }
        owners.names.insert(UpperName(names[i].name));
    }
}

} // namespace

bool IsForbiddenInName(unsigned char c)
{
    static constexpr std::string_view Forbidden = " \"*+,/:;<=>?[\\]|";
    return c < 0x20 || c == 0x7F || Forbidden.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsShortName(std::string_view name)
{
    const NameParts parts = SplitAtDot(name);
    if (!AllowedPart(parts.base, DosBaseLength))
        return false;
    return !parts.dotted || AllowedPart(parts.ext, DosExtLength);
}

std::string UpperName(std::string_view name)
{
    std::string upper(name);
    for (char& c : upper)
        c = static_cast<char>(CodePageUpper(static_cast<unsigned char>(c)));
    return upper;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (CodePageUpper(static_cast<unsigned char>(a[i])) != CodePageUpper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool MatchesMask(std::string_view name, std::string_view mask)
{
    if (mask.empty())
        return false;
    if (mask == "*.*")   // every field all wildcards: the listings' own mask
        return true;
    const NameParts n = SplitAtDot(name);
    const std::size_t maskDot = mask.find('.');
    const std::string_view maskBase = maskDot == std::string_view::npos ? mask : mask.substr(0, maskDot);
    const std::string_view maskExt = maskDot == std::string_view::npos ? std::string_view{} : mask.substr(maskDot + 1);
    if (name == "." || name == "..")
        return FieldMatches(FieldOf(name, DosBaseLength), FieldOf(maskBase, DosBaseLength)) && maskExt.find_first_not_of("*?") == std::string_view::npos;
    return FieldMatches(FieldOf(n.base, DosBaseLength), FieldOf(maskBase, DosBaseLength)) &&
           FieldMatches(FieldOf(n.ext, DosExtLength), FieldOf(maskExt, DosExtLength));
}

std::vector<DosName> MakeDosNames(const std::vector<std::string>& hostNames)
{
    std::vector<ListedName> listed = NameAsListed(hostNames);
    const std::vector<bool> shared = FindSharedNames(listed);
    std::vector<DosName> names(hostNames.size());
    std::vector<std::size_t> later;
    for (std::size_t i = 0; i < hostNames.size(); ++i) {
        if (!IsAscii(hostNames[i]) || listed[i].nameTwice) {
            later.push_back(i);
            continue;
        }
        const NameFault fault = FaultOf(hostNames[i], listed[i].shortName, shared[i]);
        names[i] = {std::move(listed[i].shortName), fault};
    }
    if (!later.empty())
        NameTheRest(names, listed, hostNames, later);
    return names;
}
