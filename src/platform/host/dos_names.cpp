#include "platform/host/dos_names.h"

#include <algorithm>
#include <string>

#include "platform/dos_rules/names.h"
#include "platform/dos_rules/paths.h"
#include "platform/host/alias_making.h"
#include "platform/text/text_utils.h"

namespace {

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
    if (IsDotName(name))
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
