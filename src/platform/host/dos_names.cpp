#include "platform/host/dos_names.h"

#include <algorithm>
#include <string>

#include "platform/host/alias_making.h"
#include "platform/text/code_page_866.h"
#include "platform/text/text_utils.h"

namespace {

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

bool HoldsHighBytes(std::string_view name)
{
    return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// DOS takes these names, with any extension, for its devices; the DOS
// environment adds its own memory managers' and CD-ROM driver's.
bool IsDeviceName(std::string_view name)
{
    static constexpr std::string_view Devices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$", "EMMXXXX0", "XMSXXXX0", "MSCD001"};
    const std::string base = UpperName(name.substr(0, name.find('.')));
    if (std::find(std::begin(Devices), std::end(Devices), base) != std::end(Devices))
        return true;
    return base.size() == 4 && (base.substr(0, 3) == "COM" || base.substr(0, 3) == "LPT") && base[3] >= '1' &&
           base[3] <= '9';
}

// A name of dots alone that is not the directory's own "." or ".." would
// pass for one of them. A name the environment gave two entries opens
// whichever its search meets first; a spelling with bytes above 127 does
// not survive the way through the batch file; and a name that is no 8.3
// name DOS takes apart otherwise than the environment listed it.
NameFault FaultOf(const std::string& host, const ListedName& listed)
{
    const std::string& name = listed.shortName;
    if (name == "." || name == "..")
        return host == name ? NameFault::None : NameFault::Invalid;
    if (IsDeviceName(name))
        return NameFault::Device;
    if (listed.nameTwice)
        return NameFault::Shared;
    if (HoldsHighBytes(name))
        return NameFault::NotAscii;
    return IsShortName(name) ? NameFault::None : NameFault::Invalid;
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

bool MatchesAsListed(std::string_view name, std::string_view mask)
{
    // Only ASCII letters are upper-cased there.
    const auto fields = [](std::string_view text) {
        const std::size_t dot = text.rfind('.');
        const std::string_view base = dot == std::string_view::npos ? text : text.substr(0, dot);
        const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
        std::string laid(DosBaseLength + DosExtLength, ' ');
        std::copy_n(base.begin(), std::min(base.size(), DosBaseLength), laid.begin());
        std::copy_n(ext.begin(), std::min(ext.size(), DosExtLength), laid.begin() + DosBaseLength);
        for (char& c : laid)
            c = UpperCase(c);
        return laid;
    };
    const std::string file = fields(name);
    const std::string wild = fields(mask);
    for (std::size_t i = 0; i < wild.size(); ++i) {
        if (wild[i] == '*') {
            if (i >= DosBaseLength)
                return true;
            i = DosBaseLength - 1;
            continue;
        }
        if (wild[i] != '?' && wild[i] != file[i])
            return false;
    }
    return true;
}

bool IsShortMask(std::string_view mask)
{
    const NameParts parts = SplitAtDot(mask);
    const auto allowed = [](std::string_view part, std::size_t longest) {
        return part.size() <= longest && std::none_of(part.begin(), part.end(), [](char c) {
                   return c == '.' || (c != '*' && c != '?' && IsForbiddenInName(static_cast<unsigned char>(c)));
               });
    };
    return !parts.base.empty() && allowed(parts.base, DosBaseLength) && (!parts.dotted || allowed(parts.ext, DosExtLength));
}

std::vector<DosName> MakeDosNames(const std::vector<std::string>& hostNames)
{
    std::vector<ListedName> listed = NameAsListed(hostNames);
    std::vector<DosName> names(hostNames.size());
    for (std::size_t i = 0; i < hostNames.size(); ++i) {
        names[i].fault = FaultOf(hostNames[i], listed[i]);
        names[i].name = std::move(listed[i].shortName);
    }
    return names;
}
