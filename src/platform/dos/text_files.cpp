// Text files written and closed, and standard output; lines are read by
// the line scanner.

#include "platform/dos/text_files.h"

#include <cerrno>

#include "platform/console/console.h"
#include "platform/dos/errors.h"
#include "platform/dos/io_failure.h"
#include "platform/dos/text_file_access.h"
#include "platform/host/path_failure.h"

namespace {

constexpr std::size_t WriteChunk = 4 * 1024;

std::shared_ptr<HostTextFile> MakeStandardOutput()
{
    auto host = std::make_shared<HostTextFile>();
    host->use = TextUse::StandardOutput;
    return host;
}

// A write to an open file failed: errno still holds the host's reason.
[[noreturn]] void StopOnFileError(const HostTextFile& host, const Site& loc)
{
    NotePathFailure(host.dosPath, ErrWriteFailed, errno);
    StopOnIoError(ErrWriteFailed, loc);
}

void Emit(TextFile& file, std::string_view bytes, const Site& loc)
{
    HostTextFile& host = OpenFor(file.host, TextUse::Writing, loc);
    if (host.use == TextUse::StandardOutput) {
        if (!WriteStandardOutput(bytes))
            StopOnIoError(ErrWriteFailed, loc);
        return;
    }
    host.buffer.append(bytes);
    if (!WritesInPlace(host) && host.buffer.size() >= WriteChunk && !FlushHostFile(host))
        StopOnFileError(host, loc);
}

} // namespace

TextFile Output{MakeStandardOutput()};

void WriteText(TextFile& file, ShortText text, Site loc)
{
    Emit(file, text.View(), loc);
}

void WriteChar(TextFile& file, char c, Site loc)
{
    Emit(file, std::string_view(&c, 1), loc);
}

// Files get the DOS line end; standard output gets the host's own, since a
// terminal or a pipe on this host expects it.
void EndLine(TextFile& file, Site loc)
{
    const bool standard = file.host && file.host->use == TextUse::StandardOutput;
    Emit(file, standard ? "\n" : "\r\n", loc);
}

void CloseText(TextFile& file, Site loc)
{
    const std::shared_ptr<HostTextFile> host = file.host;
    if (!host || (host->fd < 0 && host->use != TextUse::StandardOutput))
        StopOnIoError(ErrFileNotOpen, loc);
    if (host->use == TextUse::StandardOutput)
        return;
    errno = 0;
    const bool finished = FinishHostFile(*host);
    file.host.reset();
    if (host->use == TextUse::Writing && !finished)
        StopOnFileError(*host, loc);
}

// The line and its end in one write: a line never reaches the terminal, or a
// reader of the pipe, in two pieces.
void WriteLine(ShortText text, Site loc)
{
    WriteLine(text, IoMode::Checked, loc);
}

void WriteLine(ShortText text, IoMode mode, Site loc)
{
    std::string line(text.View());
    line += '\n';
    ReportIo(mode, WriteStandardOutput(line) ? 0 : ErrWriteFailed, loc);
}
