#include "areas/fidoconfig_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/line_scanner.h"
#include "platform/dos/text_files.h"
#include "platform/host/file_check.h"

namespace {

// One file of the include chain, open at its next line.
struct ConfigFile {
    TextFile text;
    std::string name;   // as it was named
    std::int64_t lineNumber = 0;
    FileIdentity identity;
};

bool IsHostPath(std::string_view path)
{
    return !path.empty() && path[0] == '/';
}

TableOutcome Unreadable(const ConfigFile& file, std::int64_t lineNumber, std::string why)
{
    return {TableStatus::LineUnreadable, lineNumber, file.name, std::move(why)};
}

const std::string LineTooLong = "Line longer than " + std::to_string(LongestFidoconfigLine) + " characters";

// Opens an included file on top of the chain; why is set when it cannot be
// opened, lies too deep or is one of the files that include it.
bool OpenInclude(std::vector<ConfigFile>& chain, std::string_view path, std::string& why)
{
    if (chain.size() >= DeepestInclude) {
        why = "Includes nested deeper than " + std::to_string(DeepestInclude) + " files";
        return false;
    }
    ConfigFile file;
    file.name = path;
    OpenHostText(file.text, file.name, IoMode::Unchecked);
    if (TakeIoError() != 0) {
        why = "Can`t open include file " + file.name;
        return false;
    }
    file.identity = IdentityOf(file.text);
    const bool loops = std::any_of(chain.begin(), chain.end(),
                                   [&](const ConfigFile& open) { return open.identity == file.identity; });
    if (loops) {
        why = "Include loop: " + file.name + " is read already";
        return false;
    }
    chain.push_back(std::move(file));
    return true;
}

} // namespace

TableOutcome ReadFileAreas(const ShortText& configPath, FidoconfigState& state, const FileAreaVisit& visit,
                           const PassOverVisit& passOver)
{
    std::vector<ConfigFile> chain(1);
    chain[0].name = configPath.Str();
    if (IsHostPath(configPath.View()))
        OpenHostText(chain[0].text, chain[0].name, IoMode::Unchecked);
    else
        OpenText(chain[0].text, configPath, IoMode::Unchecked);
    if (TakeIoError() != 0)
        return {TableStatus::NotOpened};
    chain[0].identity = IdentityOf(chain[0].text);
    // The ticker's [configdir] is a host directory, also of a file named by its DOS path.
    const std::string hostPath = IsHostPath(configPath.View()) ? chain[0].name : CheckFilePath(configPath, NameSource::Chosen).hostPath;
    state = StartFidoconfig(hostPath.empty() ? chain[0].name : hostPath);

    std::string joined;            // a continued line so far
    std::int64_t firstLine = 0;    // the number of its first line
    while (!chain.empty()) {
        ConfigFile& file = chain.back();
        const bool atEnd = AtEnd(file.text);
        if (joined.empty() && atEnd) {
            chain.pop_back();
            continue;
        }
        bool cut = false;
        std::string_view line = atEnd ? std::string_view() : ScanLongLine(file.text, LongestFidoconfigLine, cut);
        ++file.lineNumber;
        if (cut)
            return Unreadable(file, file.lineNumber, LineTooLong);
        if (joined.empty())
            firstLine = file.lineNumber;
        if (ContinuesLine(line) || !joined.empty()) {
            const bool continues = ContinuesLine(line);
            joined += continues ? WithoutContinuation(line) : line;
            if (joined.size() > LongestFidoconfigLine)
                return Unreadable(file, firstLine, LineTooLong);
            if (continues && !AtEnd(file.text))
                continue;
            line = joined;
        }
        state.fileName = file.name;
        state.lineNumber = firstLine;
        Statement statement = ReadStatement(state, line);
        std::string& why = statement.why;
        if (statement.kind == StatementKind::FileArea && !visit(state, statement, why) && why.empty())
            return {};
        if (statement.kind == StatementKind::Include && OpenInclude(chain, statement.words, why))
            why.clear();
        if (!why.empty()) {
            TableOutcome unreadable = Unreadable(chain.back(), firstLine, why);
            if (!passOver || !passOver(unreadable))
                return unreadable;
        }
        joined.clear();
    }
    return {};
}
