#pragma once
// The host side of a text file: a descriptor and its buffer. Standard output
// has no descriptor of its own; its bytes pass the console.

#include <string>

#include "platform/dos.h"
#include "platform/host_file_beside.h"

enum class TextUse { Reading, Writing, StandardOutput };

struct HostTextFile {
    int fd = -1;
    TextUse use = TextUse::Reading;
    std::string buffer;       // bytes read ahead, or bytes waiting to be written
    std::size_t next = 0;     // the next unread byte of buffer
    bool hostAtEnd = false;   // the host has no more bytes to give
    FileBeside beside;        // a created file: where it goes when it is finished

    HostTextFile() = default;
    HostTextFile(const HostTextFile&) = delete;
    HostTextFile& operator=(const HostTextFile&) = delete;
    ~HostTextFile();
};

// Writes what waits in the buffer; false when the host refused it.
bool FlushHostFile(HostTextFile& file);

// Hands the file to the host's descriptor fd for the given use, replacing a
// file that was open before, which is closed as CloseText closes it.
void AttachHostFile(TextFile& file, int fd, TextUse use, FileBeside beside = {});
