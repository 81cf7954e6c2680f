#pragma once
// Text files and standard output: opened for reading or created for
// writing by DOS path, read line by line, written in texts and characters,
// and closed. Each operation is checked unless its mode says
// otherwise (platform/dos/errors.h).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/dos/errors.h"
#include "platform/text/short_text.h"

struct HostTextFile;   // the host side of an open text file

struct TextFile {
    std::shared_ptr<HostTextFile> host;
};

// The file that stands for standard output.
extern TextFile Output;

// Reading from the start (an open file is reopened); 79 characters of the
// name count.
void OpenText(TextFile& file, ShortText name, IoMode mode = IoMode::Checked, Site loc = Site::current());
// Reading from the start by a host path (absolute, or from the host's
// working directory), for the files that another program's configuration
// names; the file must be a regular file, as for OpenText.
void OpenHostText(TextFile& file, const std::string& hostPath, IoMode mode = IoMode::Checked,
                  Site loc = Site::current());

// The host's device and inode numbers of an open file: two opens of one
// file, by whatever path or link, give the same identity.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(TextFile& file, Site loc = Site::current());

// A new, empty file for writing. An existing file stays as it was until the
// new one is closed, which then takes its place.
void CreateText(TextFile& file, ShortText name, IoMode mode = IoMode::Checked, Site loc = Site::current());
ShortText ReadLine(TextFile& file, Site loc = Site::current());
bool AtEnd(TextFile& file, Site loc = Site::current());
void WriteText(TextFile& file, ShortText text, Site loc = Site::current());
void WriteChar(TextFile& file, char c, Site loc = Site::current());
void EndLine(TextFile& file, Site loc = Site::current());
void CloseText(TextFile& file, Site loc = Site::current());

// Standard output: the text and a line end, checked; or in the mode given,
// unchecked leaving a failure for TakeIoError.
void WriteLine(ShortText text, Site loc = Site::current());
void WriteLine(ShortText text, IoMode mode, Site loc = Site::current());
