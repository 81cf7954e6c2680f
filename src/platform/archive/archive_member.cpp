#include "platform/archive/archive_member.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/archive/archive_headers.h"
#include "platform/archive/archive_library.h"
#include "platform/dos_rules/paths.h"
#include "platform/host/host_file_open.h"
#include "platform/host/host_read.h"
#include "platform/text/text_utils.h"

namespace {

using Clock = std::chrono::steady_clock;

// What one search of an archive may cost, so that a huge or hostile archive
// is given up quickly instead of holding the form: bytes read from the file,
// bytes unpacked to get past members (a compressed tar or a solid 7z must be
// unpacked to be searched), and time, for the unpacking that neither count
// sees.
constexpr std::int64_t ReadLimit = 16 << 20;
constexpr std::int64_t UnpackLimit = 64 << 20;
constexpr Clock::duration TimeLimit = std::chrono::milliseconds(400);
// And what the reader's own bookkeeping may cost: the members it goes
// through, and the size of a directory that it would take in at once.
constexpr int MemberLimit = 10'000;
constexpr std::int64_t DirectoryLimit = 1 << 20;

// The open archive file, read in small blocks so that the limits are looked
// at often.
struct ArchiveSource {
    int fd = -1;
    archive* reader = nullptr;
    std::int64_t bytesRead = 0;
    std::int64_t bytesReadThrough = 0;   // data of members read to pass them
    Clock::time_point deadline;
    std::array<char, 16 * 1024> block{};

    ArchiveSource() = default;
    ArchiveSource(const ArchiveSource&) = delete;
    ArchiveSource& operator=(const ArchiveSource&) = delete;
    ~ArchiveSource()
    {
        if (reader != nullptr)
            Libarchive().archive_read_free(reader);
        if (fd >= 0)
            close(fd);
    }
};

// The bytes that a decompression filter gave out, and the members read
// through; the file's own bytes, skipped by seeking, do not count.
std::int64_t BytesUnpacked(const ArchiveSource& source)
{
    const bool filtered = Libarchive().archive_filter_count(source.reader) > 1;
    return (filtered ? Libarchive().archive_filter_bytes(source.reader, 0) : 0) + source.bytesReadThrough;
}

bool WithinLimits(const ArchiveSource& source)
{
    return source.bytesRead <= ReadLimit && BytesUnpacked(source) <= UnpackLimit
        && Clock::now() < source.deadline;
}

la_ssize_t ReadBlock(archive* reader, void* data, const void** buffer)
{
    ArchiveSource& source = *static_cast<ArchiveSource*>(data);
    if (!WithinLimits(source)) {
        Libarchive().archive_set_error(reader, ECANCELED, "archive too costly to search");
        return ARCHIVE_FATAL;
    }
    const ssize_t got = ReadHost(source.fd, source.block.data(), source.block.size());
    if (got < 0) {
        Libarchive().archive_set_error(reader, errno, "read failed");
        return ARCHIVE_FATAL;
    }
    source.bytesRead += got;
    *buffer = source.block.data();
    return got;
}

// Skipping and seeking move over data without reading it: the tar and rar
// readers skip members, the zip and 7z readers go to their directories.
la_int64_t SkipBytes(archive*, void* data, la_int64_t request)
{
    const ArchiveSource& source = *static_cast<ArchiveSource*>(data);
    return lseek(source.fd, request, SEEK_CUR) < 0 ? 0 : request;
}

la_int64_t SeekTo(archive*, void* data, la_int64_t offset, int whence)
{
    const ArchiveSource& source = *static_cast<ArchiveSource*>(data);
    const off_t at = lseek(source.fd, offset, whence);
    return at < 0 ? ARCHIVE_FATAL : at;
}

// A decompression filter joins only where the library does the work itself:
// where it would hand the stream to an outside program, it answers with a
// warning instead of ARCHIVE_OK.
void AddBuiltInFilter(archive* reader, int (*support)(archive*))
{
    archive* probe = Libarchive().archive_read_new();
    const bool builtIn = support(probe) == ARCHIVE_OK;
    Libarchive().archive_read_free(probe);
    if (builtIn)
        support(reader);
}

// The formats that files of file echoes come in, and no others: a reader
// such as mtree's would open the host files that a text file names.
archive* NewArchiveReader()
{
    archive* reader = Libarchive().archive_read_new();
    AddBuiltInFilter(reader, Libarchive().archive_read_support_filter_gzip);
    AddBuiltInFilter(reader, Libarchive().archive_read_support_filter_bzip2);
    AddBuiltInFilter(reader, Libarchive().archive_read_support_filter_xz);
    AddBuiltInFilter(reader, Libarchive().archive_read_support_filter_lzma);
    AddBuiltInFilter(reader, Libarchive().archive_read_support_filter_lzip);
    AddBuiltInFilter(reader, Libarchive().archive_read_support_filter_zstd);
    AddBuiltInFilter(reader, Libarchive().archive_read_support_filter_lz4);
    AddBuiltInFilter(reader, Libarchive().archive_read_support_filter_compress);
    Libarchive().archive_read_support_format_zip(reader);
    Libarchive().archive_read_support_format_7zip(reader);
    Libarchive().archive_read_support_format_rar(reader);
    Libarchive().archive_read_support_format_rar5(reader);
    Libarchive().archive_read_support_format_lha(reader);
    Libarchive().archive_read_support_format_tar(reader);
    return reader;
}

bool OpenArchive(ArchiveSource& source)
{
    source.reader = NewArchiveReader();
    source.deadline = Clock::now() + TimeLimit;
    Libarchive().archive_read_set_callback_data(source.reader, &source);
    Libarchive().archive_read_set_read_callback(source.reader, ReadBlock);
    Libarchive().archive_read_set_skip_callback(source.reader, SkipBytes);
    Libarchive().archive_read_set_seek_callback(source.reader, SeekTo);
    return Libarchive().archive_read_open1(source.reader) == ARCHIVE_OK;
}

// A name at the archive's top level, as tar writes it with or without "./".
bool IsTopLevelName(const char* pathname, const ShortText& wanted)
{
    if (pathname == nullptr)
        return false;
    std::string_view name = pathname;
    while (name.starts_with("./") || name.starts_with("/"))
        name.remove_prefix(name.starts_with("/") ? 1 : 2);
    return name.size() == static_cast<std::size_t>(wanted.Length())
        && UpperCase(ShortText(name)) == UpperCase(wanted);
}

bool IsWantedMember(archive_entry* entry, const ShortText& wanted)
{
    return Libarchive().archive_entry_filetype(entry) == AE_IFREG &&
           IsTopLevelName(Libarchive().archive_entry_pathname(entry), wanted);
}

// The member's data, as long as it stays within limit and reads without a
// fault (a damaged member fails its check, an encrypted one has no key).
bool ReadMemberData(archive* reader, archive_entry* entry, std::size_t limit, std::string& bytes)
{
    if (Libarchive().archive_entry_size_is_set(entry) &&
        Libarchive().archive_entry_size(entry) > static_cast<la_int64_t>(limit))
        return false;
    std::array<char, 4096> piece;
    bytes.clear();
    for (;;) {
        const la_ssize_t got = Libarchive().archive_read_data(reader, piece.data(), piece.size());
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(piece.data(), got);
        if (bytes.size() > limit)
            return false;
    }
}

// The 7-Zip reader of libarchive 3.6 loses its place when it skips a member
// whose size is a whole number of 64 KiB, and then fails the next member as
// truncated. Its members are read through instead of skipped; within a
// solid block, skipping unpacks them all the same.
bool MustReadThrough(archive* reader)
{
    return Libarchive().archive_format(reader) == ARCHIVE_FORMAT_7ZIP;
}

bool ReadThrough(ArchiveSource& source)
{
    const void* data;
    std::size_t size;
    la_int64_t offset;
    for (;;) {
        const int status = Libarchive().archive_read_data_block(source.reader, &data, &size, &offset);
        if (status == ARCHIVE_EOF)
            return true;
        if (status != ARCHIVE_OK)
            return false;
        source.bytesReadThrough += static_cast<std::int64_t>(size);
        if (!WithinLimits(source))
            return false;
    }
    return false;
}

bool ReadMemberOf(ArchiveSource& source, const ShortText& memberName, std::size_t limit, std::string& bytes)
{
    if (!ArchiveDirectoryFits(source.fd, DirectoryLimit) || !OpenArchive(source))
        return false;
    archive_entry* entry = nullptr;
    for (int members = 0; members < MemberLimit; ++members) {
        const int status = Libarchive().archive_read_next_header(source.reader, &entry);
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return false;
        if (IsWantedMember(entry, memberName))
            return ReadMemberData(source.reader, entry, limit, bytes);
        if (MustReadThrough(source.reader) && !ReadThrough(source))
            return false;
        if (!WithinLimits(source))
            return false;
    }
    return false;
}

} // namespace

bool ReadArchiveMember(const ShortText& archivePath, const ShortText& memberName, std::size_t limit,
                       std::string& bytes)
{
    if (!Libarchive().loaded)
        return false;
    ArchiveSource source;
    if (OpenHostFile(Left(archivePath, LongestPath).View(), source.fd) != 0)
        return false;
    return ReadMemberOf(source, memberName, limit, bytes);
}

bool ReadHostArchiveMember(const std::string& hostPath, const ShortText& memberName, std::size_t limit,
                           std::string& bytes)
{
    if (!Libarchive().loaded)
        return false;
    ArchiveSource source;
    if (OpenHostFileAt(hostPath, source.fd) != 0)
        return false;
    return ReadMemberOf(source, memberName, limit, bytes);
}
