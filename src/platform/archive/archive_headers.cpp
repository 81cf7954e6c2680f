/*
 * Judges an archive's stated directory size from a few small reads, without unpacking anything.
 * ArchiveDirectoryFits tries the 7z signature first, then looks for a zip end record near the end
 * of the file; a file with neither passes. A plain 7z header is judged by its size alone, while an
 * encoded one is walked field by field to find what its streams would unpack to. That walk hands
 * one HeaderReader from function to function, so the calls must follow the order of the fields.
 */
#include "platform/archive/archive_headers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view SevenZipSignature = "7z\xBC\xAF\x27\x1C";
constexpr std::int64_t SevenZipStartSize = 32;
constexpr std::string_view ZipEndSignature = "PK\x05\x06";
// The record without its comment, whose 16-bit length allows 65535 bytes: the record starts at
// most 22 + 65535 = 65557 bytes before the end.
constexpr std::int64_t ZipEndSize = 22;
constexpr std::int64_t ZipCommentLimit = 0xFFFF;
constexpr std::uint64_t ZipCountMarker = 0xFFFF;   // the true count is in a zip64 record
constexpr std::uint64_t ZipSizeMarker = 0xFFFFFFFF;

// 7z property numbers of an encoded header's streams.
enum : unsigned char {
    PropEnd = 0x00, PropHeader = 0x01, PropPackInfo = 0x06, PropUnpackInfo = 0x07, PropSize = 0x09,
    PropCrc = 0x0A, PropFolder = 0x0B, PropUnpackSize = 0x0C, PropEncodedHeader = 0x17,
};

// pread leaves the file offset alone, so the archive reader can later start where fd stood. The
// result is short at the end of the file and empty on an error.
std::string ReadAt(int fd, std::int64_t offset, std::int64_t count)
{
    std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), '\0');
    const ssize_t got = pread(fd, bytes.data(), bytes.size(), offset);
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return bytes;
}

// Nothing is checked here: the caller must ensure that at + count lies within bytes.
std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Reads the numbers and bytes of a 7z header; any read past its end fails it.
struct HeaderReader {
    std::string_view bytes;
    std::size_t at = 0;
    // Never cleared once set, so callers may read on and test it later; loops test it so that a
    // huge stated count stops when the data does.
    bool failed = false;

    unsigned char Byte()
    {
        if (at >= bytes.size()) {
            failed = true;
            return PropEnd;
        }
        return static_cast<unsigned char>(bytes[at++]);
    }

    // The 7z number: the high bits of the first byte tell how many bytes follow.
    std::uint64_t Number()
    {
        // For 0x81 0x02 the top bit is set, so 0x02 becomes the low byte; the next bit is clear,
        // so the remaining bits, 1, go above it: 0x102, or 258.
        const unsigned char first = Byte();
        std::uint64_t value = 0;
        unsigned char mask = 0x80;
        for (int i = 0; i < 8; ++i, mask >>= 1) {
            if ((first & mask) == 0)
                return value | static_cast<std::uint64_t>(first & (mask - 1)) << (8 * i);
            value |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        }
        return value;
    }

    void Skip(std::uint64_t count)
    {
        // Compared with what is left instead of added to at, so that a huge count cannot wrap
        // around.
        if (count > bytes.size() - std::min(at, bytes.size()))
            failed = true;
        else
            at += count;
    }
};

// The digests of count streams: all present, or a bit for each.
void SkipDigests(HeaderReader& header, std::uint64_t count)
{
    std::uint64_t present = count;
    if (header.Byte() == 0) {
        present = 0;
        for (std::uint64_t i = 0; i < count && !header.failed; i += 8) {
            const unsigned bits = header.Byte();
            // Bits run from the highest down; with a count of 10, the second byte gives only its
            // top two.
            for (std::uint64_t b = 0; b < 8 && i + b < count; ++b)
                present += (bits >> (7 - b)) & 1;
        }
    }
    header.Skip(present * 4);
}

// The pack info of an encoded header, up to its end.
void SkipPackInfo(HeaderReader& header)
{
    // The position of the packed streams, read only to reach their count.
    header.Number();
    const std::uint64_t streams = header.Number();
    for (unsigned char id = header.Byte(); id != PropEnd && !header.failed; id = header.Byte()) {
        if (id == PropSize)
            for (std::uint64_t i = 0; i < streams && !header.failed; ++i)
                header.Number();
        else if (id == PropCrc)
            SkipDigests(header, streams);
        else
            header.failed = true;
    }
}

// The coders of one folder; gives the number of streams it unpacks.
std::uint64_t FolderOutputs(HeaderReader& header)
{
    const std::uint64_t coders = header.Number();
    std::uint64_t inputs = 0, outputs = 0;
    for (std::uint64_t i = 0; i < coders && !header.failed; ++i) {
        // The low four bits give the length of the coder's id, 0x10 says that stream counts
        // follow, 0x20 that properties do.
        const unsigned char flags = header.Byte();
        header.Skip(flags & 0x0F);
        const bool complex = (flags & 0x10) != 0;
        inputs += complex ? header.Number() : 1;
        outputs += complex ? header.Number() : 1;
        if ((flags & 0x20) != 0)
            header.Skip(header.Number());
    }
    // All outputs but one are bound to inputs; this check keeps packed below from wrapping under
    // zero.
    if (outputs == 0 || inputs + 1 < outputs) {
        header.failed = true;
        return 0;
    }
    for (std::uint64_t i = 0; i + 1 < outputs && !header.failed; ++i)
        header.Number(), header.Number();
    // Indexes follow only for more than one unbound input: a coder with 4 inputs and 1 output has
    // 4, two simple coders have 2 - 1 = 1 and so none.
    const std::uint64_t packed = inputs - (outputs - 1);
    for (std::uint64_t i = 0; packed > 1 && i < packed && !header.failed; ++i)
        header.Number();
    return outputs;
}

// The largest size that the streams of an encoded header unpack to.
std::uint64_t EncodedHeaderSize(HeaderReader& header)
{
    unsigned char id = header.Byte();
    if (id == PropPackInfo) {
        SkipPackInfo(header);
        id = header.Byte();
    }
    if (id != PropUnpackInfo || header.Byte() != PropFolder) {
        header.failed = true;
        return 0;
    }
    const std::uint64_t folders = header.Number();
    if (header.Byte() != 0) {   // folders kept elsewhere
        header.failed = true;
        return 0;
    }
    std::uint64_t streams = 0;
    for (std::uint64_t i = 0; i < folders && !header.failed; ++i)
        streams += FolderOutputs(header);
    if (header.Byte() != PropUnpackSize)
        header.failed = true;
    // Outputs passed between coders count too, so the result can exceed the header's own size. It
    // means nothing if the reader has failed.
    std::uint64_t largest = 0;
    for (std::uint64_t i = 0; i < streams && !header.failed; ++i)
        largest = std::max(largest, header.Number());
    return largest;
}

bool SevenZipDirectoryFits(int fd, std::string_view start, std::int64_t limit)
{
    const std::uint64_t offset = LittleEndian(start, 12, 8);
    const std::uint64_t size = LittleEndian(start, 20, 8);
    // Size is checked before ReadAt allocates that much, and offset is capped so that adding the
    // 32 start bytes cannot overflow.
    if (size > static_cast<std::uint64_t>(limit) || offset > static_cast<std::uint64_t>(INT64_MAX / 2))
        return false;
    const std::string bytes = ReadAt(fd, SevenZipStartSize + static_cast<std::int64_t>(offset), static_cast<std::int64_t>(size));
    HeaderReader header{bytes};
    const unsigned char kind = header.Byte();
    if (kind == PropHeader)
        return true;   // the header itself, within the limit
    if (kind != PropEncodedHeader)
        return false;
    const std::uint64_t unpacked = EncodedHeaderSize(header);
    return !header.failed && unpacked <= static_cast<std::uint64_t>(limit);
}

// The end record of a zip's directory, found from the end of the file,
// behind which at most a comment stands.
bool ZipDirectoryFits(std::string_view tail, std::size_t end, std::int64_t limit)
{
    const std::uint64_t members = LittleEndian(tail, end + 10, 2);
    const std::uint64_t size = LittleEndian(tail, end + 12, 4);
    // A marker in either field refuses the archive, even one with exactly 65535 members.
    return members != ZipCountMarker && size != ZipSizeMarker && size <= static_cast<std::uint64_t>(limit);
}

} // namespace

bool ArchiveDirectoryFits(int fd, std::int64_t limit)
{
    struct stat status {};
    if (fstat(fd, &status) != 0)
        return false;
    const std::string start = ReadAt(fd, 0, SevenZipStartSize);
    // The full 32 bytes are required because the fields read from them reach up to byte 28.
    if (start.size() == SevenZipStartSize && start.starts_with(SevenZipSignature))
        return SevenZipDirectoryFits(fd, start, limit);
    const std::int64_t tailSize = std::min<std::int64_t>(status.st_size, ZipEndSize + ZipCommentLimit);
    const std::string tail = ReadAt(fd, status.st_size - tailSize, tailSize);
    // Starting the search 22 bytes before the end leaves room for a whole record behind a match,
    // as ZipDirectoryFits needs; the last match wins.
    const std::size_t end = tail.size() >= ZipEndSize ? tail.rfind(ZipEndSignature, tail.size() - ZipEndSize)
                                                      : std::string::npos;
    return end == std::string::npos || ZipDirectoryFits(tail, end, limit);
}
