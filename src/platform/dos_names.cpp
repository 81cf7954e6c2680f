/*
 * Checks, compares and matches 8.3 names as code page bytes, and makes such names for the entries
 * of a host directory. A name is split at its first dot, and base and extension are then checked
 * or matched apart, the match in blank-padded fields of fixed width. Making names takes two
 * passes: host names that are valid 8.3 names claim theirs first, then the entries left over are
 * sorted and numbered around the claimed ones. Nothing is kept between calls.
 */
#include "platform/dos_names.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/code_page_866.h"

namespace {

constexpr std::size_t BaseLength = 8;
constexpr std::size_t ExtLength = 3;
constexpr char Substitute = '_';

struct NameParts {
    std::string_view base;
    std::string_view ext;
    bool dotted = false;
};

NameParts SplitAtDot(std::string_view name)
{
    // The dots of these two are the name itself; a split would leave an empty base.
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
    // SplitAtDot cuts at the first dot only, so a further one is still in the extension: "A.B.C"
    // gives "B.C", short enough but refused here.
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

// Both fields must come from FieldOf with the same width, as the mask is indexed by the name's
// length. A "?" also matches a padding blank, so "A?.TXT" finds "A.TXT".
bool FieldMatches(const std::string& name, const std::string& mask)
{
    for (std::size_t i = 0; i < name.size(); ++i)
        if (mask[i] != '?' && mask[i] != name[i])
            return false;
    return true;
}

// The parts an alias is made of: the upper-cased name without spaces and
// leading dots, forbidden characters as "_", the extension from the first
// three characters after the last dot.
struct AliasParts {
    std::string base;
    std::string ext;
};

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

// For example, "archive.tar.gz" gives "ARCHIVE_" and "GZ", and ".profile" gives "PROFILE" without
// an extension.
AliasParts AliasPartsOf(const std::string& hostName)
{
    std::string_view name = hostName;
    const std::string bytes = Utf8ToCodePageLossy(name);
    std::string_view rest = bytes;
    while (!rest.empty() && rest.front() == '.')
        rest.remove_prefix(1);
    const std::size_t dot = rest.rfind('.');
    AliasParts parts;
    if (dot == std::string_view::npos) {
        parts.base = Cleaned(rest);
    } else {
        parts.base = Cleaned(rest.substr(0, dot));
        // Cleaned before it is cut, so that dropped spaces do not use up the three characters: "a
        // bcd" gives "ABC".
        parts.ext = Cleaned(rest.substr(dot + 1)).substr(0, ExtLength);
    }
    // A name of only dots or spaces has nothing left, and its alias still needs a base.
    if (parts.base.empty())
        parts.base = std::string(1, Substitute);
    parts.base.resize(std::min(parts.base.size(), BaseLength));
    return parts;
}

// The number takes its room from the end of the base: "LONGNAME" becomes "LONGNA~1", and
// "LONGN~10" once the number has two digits.
std::string AliasWithNumber(const AliasParts& parts, unsigned number)
{
    const std::string tail = "~" + std::to_string(number);
    const std::size_t room = BaseLength > tail.size() ? BaseLength - tail.size() : 0;
    std::string alias = parts.base.substr(0, room) + tail;
    if (!parts.ext.empty())
        alias += "." + parts.ext;
    return alias;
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
    if (!AllowedPart(parts.base, BaseLength))
        return false;
    // A dot must be followed by an extension: "NAME." is refused, "NAME" is not.
    return !parts.dotted || AllowedPart(parts.ext, ExtLength);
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
    const NameParts n = SplitAtDot(name);
    const std::size_t maskDot = mask.find('.');
    const std::string_view maskBase = maskDot == std::string_view::npos ? mask : mask.substr(0, maskDot);
    // Without a dot the mask's extension is blank, so "*" matches "README" but not "README.TXT".
    const std::string_view maskExt = maskDot == std::string_view::npos ? std::string_view{} : mask.substr(maskDot + 1);
    if (name == "." || name == "..")
        return FieldMatches(FieldOf(name, BaseLength), FieldOf(maskBase, BaseLength)) && maskExt.find_first_not_of("*?") == std::string_view::npos;
    return FieldMatches(FieldOf(n.base, BaseLength), FieldOf(maskBase, BaseLength)) &&
           FieldMatches(FieldOf(n.ext, ExtLength), FieldOf(maskExt, ExtLength));
}

std::vector<std::string> MakeDosNames(const std::vector<std::string>& hostNames)
{
    std::vector<std::string> dosNames(hostNames.size());
    // The DOS names given out so far, each with the index of its entry. All valid names are in
    // before the first alias is tried, so no alias can take one.
    std::unordered_map<std::string, std::size_t> owners;
    std::vector<std::size_t> needAlias;
    std::string bytes;
    for (std::size_t i = 0; i < hostNames.size(); ++i) {
        if (!Utf8ToCodePage(hostNames[i], bytes) || !IsShortName(bytes)) {
            needAlias.push_back(i);
            continue;
        }
        const auto [owner, isNew] = owners.try_emplace(UpperName(bytes), i);
        if (isNew) {
            dosNames[i] = owner->first;
        } else if (hostNames[i] < hostNames[owner->second]) {
            // The smaller host name takes the DOS name over, so the winner does not depend on the
            // listing order: after "readme", "README" keeps the name and "readme" goes to the
            // aliases.
            dosNames[i] = owner->first;
            dosNames[owner->second].clear();
            needAlias.push_back(owner->second);
            owner->second = i;
        } else {
            needAlias.push_back(i);
        }
    }

    // Only the entries that need an alias are put in order; the others keep
    // the order the directory gave them.
    std::sort(needAlias.begin(), needAlias.end(),
              [&](std::size_t a, std::size_t b) { return hostNames[a] < hostNames[b]; });
    std::unordered_map<std::string, unsigned> nextNumber;
    for (std::size_t i : needAlias) {
        const AliasParts parts = AliasPartsOf(hostNames[i]);
        // Entries share a counter when six base characters and the extension agree, which is what
        // an alias keeps beside a one-digit number. From 10 on the base is cut further and two
        // counters can meet, as "ABCDEF" and "ABCDEG" do at "ABCDE~10"; the loop below then counts
        // on.
        const std::string shape = parts.base.substr(0, 6) + "." + parts.ext;
        unsigned& number = nextNumber.try_emplace(shape, 1).first->second;
        std::string alias = AliasWithNumber(parts, number);
        while (owners.count(alias) != 0)
            alias = AliasWithNumber(parts, ++number);
        ++number;
        owners.emplace(alias, i);
        dosNames[i] = alias;
    }
    return dosNames;
}
