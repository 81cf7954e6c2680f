#pragma once
// The host side of a text file: a descriptor and its buffer. Standard output
// has no descriptor of its own; its bytes pass the console.

#include <string>
#include <vector>

#include "platform/host/host_file_beside.h"

enum class TextUse { Reading, Writing, StandardOutput };

struct HostTextFile {
    int fd = -1;
    TextUse use = TextUse::Reading;
    std::string buffer;       // bytes waiting to be written
    std::vector<char> block;  // bytes read ahead
    std::size_t next = 0;     // the next unread byte of block
    std::size_t filled = 0;   // the end of the bytes read into block
    bool hostAtEnd = false;   // the host has no more bytes to give
    bool lineFeedDue = false; // a line ended at CR as the block ended: a LF next belongs to it
    FileBeside beside;        // a created file: where it goes when it is finished
    std::string dosPath;      // as it was opened, for a failure's report

    HostTextFile() = default;
    HostTextFile(const HostTextFile&) = delete;
    HostTextFile& operator=(const HostTextFile&) = delete;
    ~HostTextFile();
};

// Writes what waits in the buffer; false when the host refused it.
bool FlushHostFile(HostTextFile& file);

// Writes what is due and closes; a file written beside the old one is put
// in its place while it is still open, so that the lock on it holds until
// it has its name. False when any of it failed.
bool FinishHostFile(HostTextFile& file);

// A created file that could not be written beside the old one is held whole
// until it is closed, and then written over the old file.
bool WritesInPlace(const HostTextFile& file);
