// The key decoder gives the same events for the same bytes whether they
// come in one read or cut into pieces between reads, without a pause.
//
// Input: a byte that picks the terminal, a byte that gives the number of
// cut bytes, the cut bytes (each the length of one piece, 1 to 16), then
// the bytes the terminal sends.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_caps.h"

namespace {

constexpr std::size_t LongestPiece = 16;
const char* const Terminals[] = {"xterm-256color", "xterm", "rxvt", "linux", "screen", "vt220"};

const KeyTable& TableFor(std::uint8_t choice)
{
    static const std::vector<KeyTable> tables = [] {
        std::vector<KeyTable> loaded;
        for (const char* term : Terminals)
            loaded.push_back(LoadTerminalCaps(term, -1, true, "").keys);
        return loaded;
    }();
    return tables[choice % tables.size()];
}

std::vector<InputEvent> Decode(const KeyTable& table, std::string_view bytes, std::string_view cuts)
{
    KeyDecoder decoder;
    std::vector<InputEvent> events;
    const auto take = [&events](const std::vector<InputEvent>& more) {
        events.insert(events.end(), more.begin(), more.end());
    };
    for (unsigned char cut : cuts) {
        if (bytes.empty())
            break;
        const std::size_t piece = std::min(bytes.size(), cut % LongestPiece + 1);
        take(DecodeInput(decoder, table, bytes.substr(0, piece)));
        bytes.remove_prefix(piece);
    }
    if (!bytes.empty())
        take(DecodeInput(decoder, table, bytes));
    take(DecodeAfterPause(decoder, table));
    Require(Pending(decoder) == PendingInput::None, "nothing waits after the pause");
    return events;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const KeyTable& table = TableFor(data[0]);
    std::string_view rest = BytesOf(data + 2, size - 2);
    const std::string_view cuts = rest.substr(0, std::min<std::size_t>(data[1], rest.size()));
    rest.remove_prefix(cuts.size());
    Require(Decode(table, rest, {}) == Decode(table, rest, cuts), "pieces decode as the whole");
    return 0;
}
