/*
 * Checks, folds and compares short names, and matches them against wildcard masks. The checks
 * split at the first dot and judge base and extension apart; matching lays both parts out in
 * blank-filled fields of 8 and 3 characters and compares these byte by byte. Case is folded by the
 * code page throughout, and nothing is kept between calls.
 */
#include "platform/dos_rules/names.h"

#include <algorithm>

#include "platform/dos_rules/paths.h"
#include "platform/text/code_page_866.h"

namespace {

struct NameParts {
    std::string_view base;
    std::string_view ext;
    // Tells "NAME." from "NAME", whose extensions are both empty: IsShortName refuses the first,
    // IsShortMask takes both.
    bool dotted = false;
};

// A second dot stays in the extension: "A.B.C" gives "A" and "B.C", which AllowedPart then
// refuses.
NameParts SplitAtDot(std::string_view name)
{
    if (IsDotName(name))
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
            // What follows the star in its part is dropped: as a base, "A*B" becomes "A" and seven
            // "?".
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

} // namespace

bool IsDotName(std::string_view name)
{
    return name == "." || name == "..";
}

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
    // Split here and not by SplitAtDot: a mask "." or ".." gets an empty base, which matches
    // neither dot name.
    const std::size_t maskDot = mask.find('.');
    const std::string_view maskBase = maskDot == std::string_view::npos ? mask : mask.substr(0, maskDot);
    const std::string_view maskExt = maskDot == std::string_view::npos ? std::string_view{} : mask.substr(maskDot + 1);
    // A dot name has no extension to compare, so the mask's must be empty or all wildcards: "*"
    // finds "..", "*.TXT" does not.
    if (IsDotName(name))
        return FieldMatches(FieldOf(name, DosBaseLength), FieldOf(maskBase, DosBaseLength)) && maskExt.find_first_not_of("*?") == std::string_view::npos;
    return FieldMatches(FieldOf(n.base, DosBaseLength), FieldOf(maskBase, DosBaseLength)) &&
           FieldMatches(FieldOf(n.ext, DosExtLength), FieldOf(maskExt, DosExtLength));
}

bool IsShortMask(std::string_view mask)
{
    const NameParts parts = SplitAtDot(mask);
    const auto allowed = [](std::string_view part, std::size_t longest) {
        return part.size() <= longest && std::none_of(part.begin(), part.end(), [](char c) {
                   return c == '.' || (c != '*' && c != '?' && IsForbiddenInName(static_cast<unsigned char>(c)));
               });
    };
    // Unlike a name's, the extension may be empty after its dot: "*." passes, and in MatchesMask
    // it finds only names without an extension.
    return !parts.base.empty() && allowed(parts.base, DosBaseLength) && (!parts.dotted || allowed(parts.ext, DosExtLength));
}
