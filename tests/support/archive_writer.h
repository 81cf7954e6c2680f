#pragma once
// Archives made by the tests with libarchive's writer.

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>
#include <string>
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

struct ArchiveMember {
    std::string name;    // a name that ends in "/" is a directory
    std::string bytes;
};

inline void WriteArchive(const std::string& hostPath, const ArchiveKind& kind,
                         const std::vector<ArchiveMember>& members)
{
    archive* writer = archive_write_new();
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
    archive_write_close(writer);
    archive_write_free(writer);
}
