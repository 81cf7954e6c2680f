#include "platform/dos/line_scanner.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/dos/errors.h"
#include "platform/dos/text_files.h"
#include "platform/host/host_read.h"
#include "platform/dos/text_file_access.h"
#include "platform/host/path_failure.h"

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfText = 26;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A file is first read in a small block, so that reading a short one (the
// control file, before the memory check) needs little memory; a file that
// fills it is read on in large blocks, so that a long one costs few reads.
constexpr std::size_t FirstBlock = 4 * 1024;
constexpr std::size_t LargeBlock = 64 * 1024;

bool EndsLine(char c)
{
    return c == CarriageReturn || c == LineFeed || c == EndOfText;
}

// The first CR, LF or code 26 from `from`, or `to`. Sixteen bytes (with
// SSE2), then eight, are tested at a time for a byte below 27, so that the
// ordinary characters of a line cost a fraction of a step each: a marked
// byte that is no line end (a tab) costs a further look. Of the eight, the
// lowest byte so marked is exact.
const char* FindLineEnd(const char* from, const char* to)
{
    const char* p = from;
#if defined(__SSE2__)
    constexpr std::size_t Wide = 16;
    const __m128i lastMarked = _mm_set1_epi8(EndOfText);
    for (; static_cast<std::size_t>(to - p) >= Wide; p += Wide) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        auto marked = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, lastMarked), bytes)));
        for (; marked != 0; marked &= marked - 1)
            if (EndsLine(p[std::countr_zero(marked)]))
                return p + std::countr_zero(marked);
    }
#endif
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    constexpr std::uint64_t HighBits = Ones * 0x80;
    constexpr std::uint64_t Below = Ones * (EndOfText + 1);
    while (to - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const std::uint64_t marked = (word - Below) & ~word & HighBits;
        if (marked == 0) {
            p += 8;
            continue;
        }
        const char* candidate = p + std::countr_zero(marked) / 8;
        if (EndsLine(*candidate))
            return candidate;
        p = candidate + 1;
    }
    while (p < to && !EndsLine(*p))
        ++p;
    return p;
}

// The files whose byte order mark was reported in this run: a table read
// at every lookup is reported once.
std::vector<ShortText> MarkedFiles;

// A text saved by a UTF-8 editor may begin with a byte order mark, which
// would spoil its first line. It is skipped and reported once; the text is
// read in the code page all the same.
void SkipByteOrderMark(HostTextFile& file)
{
    if (std::string_view(file.block.data(), file.filled).substr(0, ByteOrderMark.size()) != ByteOrderMark)
        return;
    file.next = ByteOrderMark.size();
    const ShortText name(file.dosPath);
    if (std::find(MarkedFiles.begin(), MarkedFiles.end(), name) != MarkedFiles.end())
        return;
    MarkedFiles.push_back(name);
    WriteLine("(!) " + name + " begins with a UTF-8 byte order mark: skipped, the file is read as code page 866.");
}

// Reads the next piece of the file into the block behind its first `kept`
// bytes; a host read failure stops the program.
void ReadBlock(HostTextFile& file, std::size_t kept, const Site& loc)
{
    const bool first = file.block.empty();
    if (first)
        file.block.resize(FirstBlock);
    else if (file.filled == file.block.size())
        file.block.resize(std::max(LargeBlock, kept + LargeBlock));
    file.next = 0;
    file.filled = kept;
    const ssize_t got = ReadHost(file.fd, file.block.data() + kept, file.block.size() - kept);
    if (got < 0) {
        file.hostAtEnd = true;
        NotePathFailure(file.dosPath, ErrReadFailed, errno);
        StopOnIoError(ErrReadFailed, loc);
    }
    file.filled = kept + static_cast<std::size_t>(got);
    file.hostAtEnd = got == 0;
    if (first)
        SkipByteOrderMark(file);
}

// Makes at least one unread byte available unless the file has ended; the
// LF that completes a CR LF split between two blocks is taken here.
bool HasByte(HostTextFile& file, const Site& loc)
{
    if (file.next == file.filled && !file.hostAtEnd)
        ReadBlock(file, 0, loc);
    if (file.lineFeedDue && file.next < file.filled) {
        file.lineFeedDue = false;
        if (file.block[file.next] == LineFeed)
            return ++file.next, HasByte(file, loc);
    }
    return file.next < file.filled;
}

// Moves the start of a line that runs past the block to the block's front,
// at most the `longest` characters that count, and reads on behind it; gives
// the number of bytes kept.
std::size_t KeepLineStart(HostTextFile& file, std::size_t start, std::size_t longest, const Site& loc)
{
    const std::size_t kept = std::min<std::size_t>(file.filled - start, longest);
    std::memmove(file.block.data(), file.block.data() + start, kept);
    ReadBlock(file, kept, loc);
    return kept;
}

// The line's first `longest` characters; cut tells whether it held more.
std::string_view LineView(const HostTextFile& file, std::size_t start, std::size_t end, std::size_t longest,
                          bool& cut)
{
    cut = cut || end - start > longest;
    return {file.block.data() + start, std::min<std::size_t>(end - start, longest)};
}

bool HasLine(HostTextFile& file, const Site& loc)
{
    return HasByte(file, loc) && file.block[file.next] != EndOfText;
}

// The line that begins at the next unread byte, of which there is one: its
// first `longest` characters; the rest of a longer line is skipped, or, with
// stopWhenCut, left unread. Cut tells whether it held more.
std::string_view NextLine(HostTextFile& host, std::size_t longest, bool stopWhenCut, bool& cut, const Site& loc)
{
    cut = false;
    std::size_t start = host.next;
    std::size_t scanned = start;
    for (;;) {
        const char* block = host.block.data();
        const char* end = FindLineEnd(block + scanned, block + host.filled);
        const std::size_t at = static_cast<std::size_t>(end - block);
        if (at < host.filled) {
            host.next = *end == EndOfText ? at : at + 1;
            if (*end == CarriageReturn && host.next < host.filled)
                host.next += block[host.next] == LineFeed;
            else if (*end == CarriageReturn)
                host.lineFeedDue = true;
            return LineView(host, start, at, longest, cut);
        }
        if (host.hostAtEnd) {
            host.next = host.filled;
            return LineView(host, start, at, longest, cut);
        }
        if (stopWhenCut && host.filled - start > longest) {
            host.next = host.filled;
            return LineView(host, start, host.filled, longest, cut);
        }
        scanned = KeepLineStart(host, start, longest, loc);
        start = 0;
    }
}

// A line of the short texts' length: the rest of a longer one skipped.
std::string_view NextShortLine(HostTextFile& host, const Site& loc)
{
    bool cut = false;
    return NextLine(host, ShortText::MaxLength, false, cut, loc);
}

// The line ends of the Chunk bytes at p, one bit each, so that the ends of
// the short lines of a chunk are found at once: the CR, LF and code 26
// bytes, less the LF of a CR LF whose CR stands in the chunk too.
constexpr std::size_t Chunk = 64;

std::uint64_t LineEndsIn(const char* p)
{
    std::uint64_t returns = 0, feeds = 0, ends = 0;
#if defined(__SSE2__)
    constexpr std::size_t Wide = 16;
    const auto bitsOf = [](__m128i hits) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits)));
    };
    for (std::size_t i = 0; i < Chunk; i += Wide) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        returns |= bitsOf(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(CarriageReturn))) << i;
        feeds |= bitsOf(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(LineFeed))) << i;
        ends |= bitsOf(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(EndOfText))) << i;
    }
#else
    for (std::size_t i = 0; i < Chunk; ++i) {
        returns |= static_cast<std::uint64_t>(p[i] == CarriageReturn) << i;
        feeds |= static_cast<std::uint64_t>(p[i] == LineFeed) << i;
        ends |= static_cast<std::uint64_t>(p[i] == EndOfText) << i;
    }
#endif
    return returns | (feeds & ~(returns << 1)) | ends;
}

// The line from start to the line end at `end` in the block, start moved
// on to the next line; false for a line that NextShortLine reads, one that ends
// at code 26 or at a CR that ends the block.
bool TakeLine(const char*& start, const char* end, const char* filled, std::string_view& line)
{
    if (*end == EndOfText || (*end == CarriageReturn && end + 1 == filled))
        return false;
    line = {start, std::min<std::size_t>(static_cast<std::size_t>(end - start), ShortText::MaxLength)};
    start = end + 1;
    start += *end == CarriageReturn && *start == LineFeed;
    return true;
}

// Passes over the lines that end inside the block and that `wanted` refuses,
// with no more than the search for their ends, and gives the first that it
// takes. None at a line that runs past the block or that NextShortLine reads;
// the next unread byte is then that line's first.
std::optional<std::string_view> WantedInBlock(HostTextFile& host, WantedLine wanted, std::int64_t& passed)
{
    const char* const block = host.block.data();
    const char* const filled = block + host.filled;
    const char* start = block + host.next;
    std::string_view line;
    const auto found = [&]() -> std::optional<std::string_view> {
        host.next = static_cast<std::size_t>(start - block);
        return line;
    };
    const auto stopped = [&]() -> std::optional<std::string_view> {
        host.next = static_cast<std::size_t>(start - block);
        return std::nullopt;
    };
    for (const char* chunk = start; static_cast<std::size_t>(filled - chunk) >= Chunk; chunk += Chunk) {
        for (std::uint64_t ends = LineEndsIn(chunk); ends != 0; ends &= ends - 1) {
            const char* end = chunk + std::countr_zero(ends);
            if (end < start)
                continue;   // the LF of a CR LF
            if (!TakeLine(start, end, filled, line))
                return stopped();
            if (wanted(line))
                return found();
            ++passed;
        }
    }
    for (;;) {
        const char* end = FindLineEnd(start, filled);
        if (end == filled || !TakeLine(start, end, filled, line))
            return stopped();
        if (wanted(line))
            return found();
        ++passed;
    }
}

} // namespace

std::string_view ScanLine(TextFile& file, Site loc)
{
    HostTextFile& host = OpenFor(file.host, TextUse::Reading, loc);
    if (!HasByte(host, loc))
        return {};
    return NextShortLine(host, loc);
}

std::string_view ScanLongLine(TextFile& file, std::size_t longest, bool& cut, Site loc)
{
    cut = false;
    HostTextFile& host = OpenFor(file.host, TextUse::Reading, loc);
    if (!HasByte(host, loc))
        return {};
    return NextLine(host, longest, true, cut, loc);
}

std::optional<std::string_view> ScanWantedLine(TextFile& file, WantedLine wanted, std::int64_t& passed, Site loc)
{
    HostTextFile& host = OpenFor(file.host, TextUse::Reading, loc);
    while (HasLine(host, loc)) {
        if (const std::optional<std::string_view> line = WantedInBlock(host, wanted, passed))
            return line;
        if (!HasLine(host, loc))
            break;
        const std::string_view line = NextShortLine(host, loc);
        if (wanted(line))
            return line;
        ++passed;
    }
    return std::nullopt;
}

ShortText ReadLine(TextFile& file, Site loc)
{
    return ShortText(ScanLine(file, loc));
}

// At the end of the file, or before code 26.
bool AtEnd(TextFile& file, Site loc)
{
    return !HasLine(OpenFor(file.host, TextUse::Reading, loc), loc);
}

void ForgetMarkedFiles()
{
    MarkedFiles.clear();
}
