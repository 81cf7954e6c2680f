// Reading and writing text files and standard output.

#include <unistd.h>

#include <cerrno>

#include "platform/console.h"
#include "platform/host_text_file.h"
#include "platform/io_failure.h"

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfText = 26;
constexpr std::size_t ReadChunk = 4 * 1024;
constexpr std::size_t WriteChunk = 4 * 1024;

std::shared_ptr<HostTextFile> MakeStandardOutput()
{
    auto host = std::make_shared<HostTextFile>();
    host->use = TextUse::StandardOutput;
    return host;
}

bool WriteAll(int fd, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes at least one unread byte available unless the file has ended; a host
// read failure stops the program.
void FillBuffer(HostTextFile& file, const Site& loc)
{
    if (file.next < file.buffer.size() || file.hostAtEnd)
        return;
    file.buffer.resize(ReadChunk);
    file.next = 0;
    for (;;) {
        const ssize_t got = read(file.fd, file.buffer.data(), ReadChunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            file.buffer.clear();
            file.hostAtEnd = true;
            StopOnIoError(ErrReadFailed, loc);
        }
        file.buffer.resize(static_cast<std::size_t>(got));
        file.hostAtEnd = got == 0;
        return;
    }
}

bool HasByte(HostTextFile& file, const Site& loc)
{
    FillBuffer(file, loc);
    return file.next < file.buffer.size();
}

HostTextFile& OpenFor(TextFile& file, TextUse wanted, const Site& loc)
{
    if (!file.host || (file.host->fd < 0 && file.host->use != TextUse::StandardOutput))
        StopOnIoError(ErrFileNotOpen, loc);
    HostTextFile& host = *file.host;
    const bool writes = host.use != TextUse::Reading;
    if (wanted == TextUse::Reading && writes)
        StopOnIoError(ErrNotOpenForInput, loc);
    if (wanted != TextUse::Reading && !writes)
        StopOnIoError(ErrNotOpenForOutput, loc);
    return host;
}

void Emit(TextFile& file, std::string_view bytes, const Site& loc)
{
    HostTextFile& host = OpenFor(file, TextUse::Writing, loc);
    if (host.use == TextUse::StandardOutput) {
        if (!WriteStandardOutput(bytes))
            StopOnIoError(ErrWriteFailed, loc);
        return;
    }
    host.buffer.append(bytes);
    if (host.buffer.size() >= WriteChunk && !FlushHostFile(host))
        StopOnIoError(ErrWriteFailed, loc);
}

} // namespace

TextFile Output{MakeStandardOutput()};

// A created file that was never closed is dropped: the old file stays.
HostTextFile::~HostTextFile()
{
    if (fd >= 0)
        close(fd);
    DropBeside(beside);
}

bool FlushHostFile(HostTextFile& file)
{
    if (file.use != TextUse::Writing || file.buffer.empty())
        return true;
    const bool written = WriteAll(file.fd, file.buffer.data(), file.buffer.size());
    file.buffer.clear();
    return written;
}

// Flushes and closes; a file written beside the old one is then put in its
// place. False when any of it failed.
bool FinishHostFile(HostTextFile& file)
{
    const bool flushed = FlushHostFile(file);
    const bool synced = file.beside.temporary.empty() || fsync(file.fd) == 0;
    const bool closed = close(file.fd) == 0;
    file.fd = -1;
    if (file.beside.temporary.empty())
        return flushed && closed;
    if (!(flushed && synced && closed)) {
        DropBeside(file.beside);
        return false;
    }
    return PutInPlace(file.beside);
}

void AttachHostFile(TextFile& file, int fd, TextUse use, FileBeside beside)
{
    if (file.host && file.host->use != TextUse::StandardOutput && file.host->fd >= 0)
        FinishHostFile(*file.host);
    auto host = std::make_shared<HostTextFile>();
    host->fd = fd;
    host->use = use;
    host->beside = std::move(beside);
    file.host = host;
}

// A line ends at CR, CR LF, a lone LF (as files written on this host end
// their lines), before code 26, or at the end of the file.
ShortText ReadLine(TextFile& file, Site loc)
{
    HostTextFile& host = OpenFor(file, TextUse::Reading, loc);
    std::string line;
    while (HasByte(host, loc)) {
        const char c = host.buffer[host.next];
        if (c == EndOfText)
            break;
        ++host.next;
        if (c == LineFeed)
            break;
        if (c == CarriageReturn) {
            if (HasByte(host, loc) && host.buffer[host.next] == LineFeed)
                ++host.next;
            break;
        }
        if (line.size() < ShortText::MaxLength)
            line.push_back(c);
    }
    return ShortText(line);
}

bool AtEnd(TextFile& file, Site loc)
{
    HostTextFile& host = OpenFor(file, TextUse::Reading, loc);
    return !HasByte(host, loc) || host.buffer[host.next] == EndOfText;
}

void WriteText(TextFile& file, ShortText text, Site loc)
{
    Emit(file, text.View(), loc);
}

void WriteNumber(TextFile& file, long long value, Site loc)
{
    Emit(file, DecimalText(value).View(), loc);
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
    const bool finished = FinishHostFile(*host);
    file.host.reset();
    if (host->use == TextUse::Writing && !finished)
        StopOnIoError(ErrWriteFailed, loc);
}

void WriteLine(ShortText text, Site loc)
{
    WriteText(Output, text, loc);
    EndLine(Output, loc);
}
