/*
 * Writes archives of given members to a host path. WriteArchive picks the way by the format name:
 * lha and rar are put together byte by byte in memory and written in one go, while other kinds go
 * through a libarchive writer set up from the ArchiveKind. The hand-made formats store the bytes
 * uncompressed and rely on the little-endian and checksum helpers. A libarchive set-up that is
 * refused throws.
 */
#pragma once
// Archives made by the tests with libarchive's writer.

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct ArchiveKind {
    const char* format;           // a libarchive format name: "zip", "7zip", "ustar"
    const char* filter = nullptr; // "gzip", "bzip2", "xz"
    const char* options = "";     // writer options, such as "zip:compression=store"
};

inline const ArchiveKind Zip{"zip"};
inline const ArchiveKind StoredZip{"zip", nullptr, "zip:compression=store"};
inline const ArchiveKind EncryptedZip{"zip", nullptr, "zip:encryption=zipcrypt"};
inline const ArchiveKind SevenZip{"7zip"};
inline const ArchiveKind Tar{"ustar"};
inline const ArchiveKind TarGz{"ustar", "gzip", "gzip:compression-level=1"};
inline const ArchiveKind TarBz2{"ustar", "bzip2"};
inline const ArchiveKind TarXz{"ustar", "xz"};
// Made by hand, since libarchive writes neither: stored members only.
inline const ArchiveKind Lzh{"lha"};
inline const ArchiveKind Rar{"rar"};

// Bytes that no compressor makes smaller, the same on every run.
inline std::string NoiseBytes(std::size_t size)
{
    // The seed is fixed and the standard fixes the engine's sequence, so the bytes do not depend
    // on the platform either.
    std::mt19937_64 numbers(1996);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(numbers());
    return bytes;
}

struct ArchiveMember {
    std::string name;    // a name that ends in "/" is a directory
    std::string bytes;
};

namespace archive_writer_detail {

// Puts the lowest byte first and drops what lies above the given count: 0x1234 in 2 bytes is 34
// 12. The count must not exceed 4, the width of value.
inline void PutLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// Starts from 0 and takes bits lowest first with no final inversion, so empty data gives 0 and the
// single byte 1 gives 0xC0C1.
inline std::uint16_t Crc16(std::string_view data)
{
    std::uint16_t crc = 0;
    for (const char c : data) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

inline std::uint32_t Crc32(std::string_view data)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : data) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

// One block of a RAR 4 archive: its CRC, type, flags, size and body.
inline std::string RarBlock(int type, std::uint16_t flags, const std::string& body)
{
    std::string block;
    block += static_cast<char>(type);
    PutLittleEndian(block, flags, 2);
    // The 7 counts the CRC, type, flags and size fields themselves, 2 + 1 + 2 + 2 bytes. Member
    // data that follows a block is not counted.
    PutLittleEndian(block, 7 + body.size(), 2);
    block += body;
    std::string whole;
    PutLittleEndian(whole, Crc32(block) & 0xFFFF, 2);
    return whole + block;
}

// A RAR 4 archive of stored members, as made for DOS.
inline void WriteStoredRar(const std::string& hostPath, const std::vector<ArchiveMember>& members)
{
    // The length 7 is given because the marker ends in a zero byte, which a plain C string would
    // lose.
    std::string out = std::string("Rar!\x1a\x07\x00", 7) + RarBlock(0x73, 0, std::string(6, '\0'));
    for (const ArchiveMember& member : members) {
        std::string body;
        PutLittleEndian(body, member.bytes.size(), 4);   // packed size
        PutLittleEndian(body, member.bytes.size(), 4);   // unpacked size
        body += '\0';                                    // made on DOS
        PutLittleEndian(body, Crc32(member.bytes), 4);
        PutLittleEndian(body, 0x5A210000, 4);            // DOS date and time
        body += '\x14';                                  // version 2.0 unpacks it
        body += '\x30';                                  // stored
        PutLittleEndian(body, member.name.size(), 2);
        PutLittleEndian(body, 0x20, 4);                  // archive attribute
        // The name belongs to the block, its size and its CRC; the member's bytes come after it,
        // outside both. For A.TXT the block takes 7 + 25 + 5 = 37 bytes.
        out += RarBlock(0x74, 0x8000, body + member.name) + member.bytes;
    }
    out += RarBlock(0x7B, 0x4000, "");
    std::ofstream(hostPath, std::ios::binary) << out;
}

// An lha archive of stored (-lh0-) members with level-0 headers.
inline void WriteStoredLzh(const std::string& hostPath, const std::vector<ArchiveMember>& members)
{
    std::string out;
    for (const ArchiveMember& member : members) {
        std::string header = "-lh0-";
        PutLittleEndian(header, member.bytes.size(), 4);     // packed size
        PutLittleEndian(header, member.bytes.size(), 4);     // original size
        PutLittleEndian(header, 0x5A210000, 4);              // DOS date and time
        header += '\x20';                                    // archive attribute
        header += '\0';                                      // header level
        header += static_cast<char>(member.name.size());
        header += member.name;
        PutLittleEndian(header, Crc16(member.bytes), 2);
        // The sum covers the whole header, name and CRC included, so it comes after the last
        // field.
        unsigned sum = 0;
        for (const char c : header)
            sum += static_cast<unsigned char>(c);
        // The size leaves out itself and the sum byte: 22 bytes of fields plus the name, so A.TXT
        // gives 27. One byte holds it, which limits a name to 233 bytes.
        out += static_cast<char>(header.size());
        out += static_cast<char>(sum & 0xFF);
        out += header + member.bytes;
    }
    // A zero where the next header size would stand ends the archive.
    out += '\0';
    std::ofstream(hostPath, std::ios::binary) << out;
}

} // namespace archive_writer_detail

inline void WriteArchive(const std::string& hostPath, const ArchiveKind& kind,
                         const std::vector<ArchiveMember>& members)
{
    if (std::string_view(kind.format) == "lha")
        return archive_writer_detail::WriteStoredLzh(hostPath, members);
    if (std::string_view(kind.format) == "rar")
        return archive_writer_detail::WriteStoredRar(hostPath, members);
    archive* writer = archive_write_new();
    // The order matters: options go to the format and filter already set, and opening the file
    // comes last because it fixes the set-up. The chain stops at the first refusal, so the error
    // text is about that step. The passphrase matters only to a kind that asks for encryption.
    const bool ready = archive_write_set_format_by_name(writer, kind.format) == ARCHIVE_OK
        && (kind.filter == nullptr || archive_write_add_filter_by_name(writer, kind.filter) == ARCHIVE_OK)
        && archive_write_set_options(writer, kind.options) == ARCHIVE_OK
        && archive_write_set_passphrase(writer, "secret") == ARCHIVE_OK
        && archive_write_open_filename(writer, hostPath.c_str()) == ARCHIVE_OK;
    if (!ready)
        throw std::runtime_error("cannot write " + hostPath + ": " + archive_error_string(writer));
    for (const ArchiveMember& member : members) {
        archive_entry* entry = archive_entry_new();
        const bool isDir = member.name.ends_with("/");
        archive_entry_set_pathname(entry, member.name.c_str());
        archive_entry_set_filetype(entry, isDir ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, isDir ? 0755 : 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(member.bytes.size()));
        archive_entry_set_mtime(entry, 1'796'000'000, 0);
        archive_write_header(writer, entry);
        if (!member.bytes.empty())
            archive_write_data(writer, member.bytes.data(), member.bytes.size());
        archive_entry_free(entry);
    }
    // Closing writes what belongs at the end, such as a zip's central directory.
    archive_write_close(writer);
    archive_write_free(writer);
}
