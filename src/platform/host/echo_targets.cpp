#include "platform/host/echo_targets.h"

#include <sys/stat.h>

#include "platform/dos_rules/names.h"
#include "platform/host/host_directories.h"
#include "platform/text/text_utils.h"

namespace {

bool IsSameFile(const std::string& hostPath, const CheckedFile& file)
{
    struct stat info {};
    return stat(hostPath.c_str(), &info) == 0 && info.st_dev == file.device && info.st_ino == file.inode;
}

enum class Meeting { New, Namesake, Itself, Other };

// The DOS environment's copy opens whatever entry its name reaches there.
Meeting DosMeeting(const std::string& dir, const std::vector<HostEntry>& entries, const CheckedFile& file)
{
    Meeting meeting = Meeting::New;
    for (const HostEntry& entry : entries) {
        if (!SameName(entry.dos, file.dosName))
            continue;
        if (IsSameFile(dir + "/" + entry.host, file))
            return Meeting::Itself;
        meeting = SameCaseBlind(entry.host, file.hostName) && meeting != Meeting::Other ? Meeting::Namesake
                                                                                               : Meeting::Other;
    }
    return meeting;
}

// The host's copy writes the entry of that exact name, as cp does.
Meeting HostMeeting(const std::string& dir, const CheckedFile& file)
{
    const std::string target = dir + "/" + file.hostName;
    struct stat info {};
    if (stat(target.c_str(), &info) != 0)
        return Meeting::New;
    return IsSameFile(target, file) ? Meeting::Itself : Meeting::Namesake;
}

} // namespace

EchoTarget TargetsInEcho(const std::string& echoHostDir, const std::vector<CheckedFile>& files, LinkNaming naming)
{
    std::vector<HostEntry> entries;
    if (naming == LinkNaming::DosNames)
        ReadHostDirectory(echoHostDir, entries);
    std::size_t itself = 0;
    for (const CheckedFile& file : files) {
        const Meeting meeting =
            naming == LinkNaming::DosNames ? DosMeeting(echoHostDir, entries, file) : HostMeeting(echoHostDir, file);
        if (meeting == Meeting::Other)
            return {EchoMeets::AnotherFile, file.dosName};
        if (meeting == Meeting::Itself)
            ++itself;
    }
    if (itself == 0)
        return {};
    return {itself == files.size() ? EchoMeets::SameFiles : EchoMeets::SomeSame, {}};
}
