#pragma once
// libarchive, loaded only when an archive is first read: linked at start, it
// would bring its own libraries (libxml2, ICU, nettle, ...) into every run,
// which costs each start of the form the time to map them. The functions
// that archive reading needs are resolved under their own names and types.

#include <archive.h>
#include <archive_entry.h>

// The library's functions that reading archives uses: the reader and its
// callbacks, filters and formats, headers, data, errors, and the entries.
#define KELMO_ARCHIVE_FUNCTIONS(X)                                                              \
    X(archive_version_number) X(archive_version_string)                                       \
    X(archive_read_new) X(archive_read_free) X(archive_read_close)                            \
    X(archive_read_support_filter_all) X(archive_read_support_filter_none)                    \
    X(archive_read_support_filter_gzip) X(archive_read_support_filter_bzip2)                  \
    X(archive_read_support_filter_xz) X(archive_read_support_filter_lzma)                     \
    X(archive_read_support_filter_lzip) X(archive_read_support_filter_zstd)                   \
    X(archive_read_support_filter_lz4) X(archive_read_support_filter_compress)                \
    X(archive_read_support_format_all) X(archive_read_support_format_zip)                     \
    X(archive_read_support_format_zip_seekable) X(archive_read_support_format_zip_streamable) \
    X(archive_read_support_format_7zip) X(archive_read_support_format_rar)                    \
    X(archive_read_support_format_rar5) X(archive_read_support_format_lha)                    \
    X(archive_read_support_format_tar) X(archive_read_support_format_gnutar)                  \
    X(archive_read_support_format_cab) X(archive_read_support_format_cpio)                    \
    X(archive_read_support_format_iso9660) X(archive_read_support_format_ar)                  \
    X(archive_read_support_format_raw) X(archive_read_support_format_empty)                   \
    X(archive_read_set_options) X(archive_read_set_format_option)                             \
    X(archive_read_set_filter_option) X(archive_read_add_passphrase)                          \
    X(archive_read_set_callback_data) X(archive_read_set_open_callback)                       \
    X(archive_read_set_read_callback) X(archive_read_set_skip_callback)                       \
    X(archive_read_set_seek_callback) X(archive_read_set_close_callback)                      \
    X(archive_read_open1) X(archive_read_open_fd) X(archive_read_open_filename)               \
    X(archive_read_open_memory)                                                               \
    X(archive_read_next_header) X(archive_read_next_header2)                                  \
    X(archive_read_data) X(archive_read_data_block) X(archive_read_data_skip)                 \
    X(archive_read_has_encrypted_entries) X(archive_read_format_capabilities)                 \
    X(archive_errno) X(archive_error_string) X(archive_set_error) X(archive_clear_error)      \
    X(archive_format) X(archive_format_name) X(archive_file_count)                            \
    X(archive_filter_count) X(archive_filter_bytes) X(archive_filter_code)                    \
    X(archive_filter_name)                                                                    \
    X(archive_entry_new) X(archive_entry_free) X(archive_entry_clear)                         \
    X(archive_entry_pathname) X(archive_entry_pathname_utf8) X(archive_entry_filetype)        \
    X(archive_entry_mode) X(archive_entry_size) X(archive_entry_size_is_set)                  \
    X(archive_entry_mtime) X(archive_entry_mtime_is_set) X(archive_entry_is_encrypted)        \
    X(archive_entry_is_data_encrypted) X(archive_entry_is_metadata_encrypted)

#define KELMO_ARCHIVE_POINTER(name) decltype(&::name) name = nullptr;

struct ArchiveLibrary {
    bool loaded = false;   // every function below was found
    KELMO_ARCHIVE_FUNCTIONS(KELMO_ARCHIVE_POINTER)
};

#undef KELMO_ARCHIVE_POINTER

// The library, loaded by its soname on the first call and kept for the run.
// Not loaded when it is not installed or lacks a function: the caller then
// reads no archive, as if each were damaged.
const ArchiveLibrary& Libarchive();
