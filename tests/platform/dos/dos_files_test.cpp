/*
 * Exercises the DOS text-file, directory and search calls against real host files: a test lays out
 * a tree on the host, goes through a DOS name, and compares the lines, host bytes or error numbers
 * that result. Reading is checked against a plain byte-by-byte model, so block ends cannot change
 * the lines unnoticed. Unchecked calls leave a number that TakeIoError fetches, while checked
 * calls stop the program and are run inside EndStatus. Several tests change limits, permissions or
 * the drive map, which must happen before the call under test.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "platform/dos/directories.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/errors.h"
#include "platform/dos/host_tree.h"
#include "platform/dos/io_failure.h"
#include "platform/dos/line_scanner.h"
#include "platform/dos/start.h"
#include "platform/dos/text_files.h"
#include "platform/host/host_errors.h"
#include "support/descriptors_exhausted.h"
#include "support/sanitized_build.h"
#include "support/umask_for.h"

namespace {

class DosFiles : public HostTree {
protected:
    void SetUp() override
    {
        // The directory c is made before Start, because the drive map given to Start names it as
        // drive C.
        HostTree::SetUp();
        MakeDir("c");
        Start("C=" + Host("c"), "c");
    }

    // AtEnd is asked before each read, so an empty file gives no lines at all rather than one
    // empty line. The open is a checked one, so a missing file stops the program instead of
    // returning an empty list.
    std::vector<std::string> ReadAllLines(const char* name)
    {
        TextFile file;
        OpenText(file, name);
        std::vector<std::string> lines;
        while (!AtEnd(file))
            lines.push_back(ReadLine(file).Str());
        CloseText(file);
        return lines;
    }
};

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST_F(DosFiles, LineEndings)
{
    // Only CR followed directly by LF counts as a single end. So "\r\n\n\r" is CR LF, LF, CR and
    // gives three empty lines, while in "a\n\rb" the LF ends "a" and the CR ends an empty line
    // before "b". Code 26 also closes a line that has no end of its own, which is why "two" is
    // still delivered.
    const LineCase cases[] = {
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"lone CR", "one\rtwo\r", {"one", "two"}},
        {"lone LF", "one\ntwo\n", {"one", "two"}},
        {"no end at the end", "one\r\ntwo", {"one", "two"}},
        {"empty lines", "\r\n\n\r", {"", "", ""}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"code 26 ends the file", "one\r\ntwo\x1A" "three\r\n", {"one", "two"}},
        {"code 26 at the start", "\x1Aone", {}},
        {"empty file", "", {}},
    };
    for (const LineCase& c : cases) {
        WriteFile("c/lines.txt", c.bytes);
        EXPECT_EQ(ReadAllLines("LINES.TXT"), c.lines) << c.name;
    }
}

TEST_F(DosFiles, LongLineKeepsItsFirst255)
{
    // The 45 characters past 255 are dropped together with the line end. If they were left for the
    // next read, the second line would be 45 times 'x' instead of "next".
    WriteFile("c/long.txt", std::string(300, 'x') + "\r\nnext\r\n");
    const std::vector<std::string> lines = ReadAllLines("long.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(255, 'x'));
    EXPECT_EQ(lines[1], "next");
}

TEST_F(DosFiles, LineEndAcrossAReadStaysOneLineEnd)
{
    // With 4095 bytes in front, the CR is the last byte of the first 4096 and the LF the first
    // byte after them; 8191 and 65535 do the same for 8192 and 65536. With 4096, the pair starts
    // right on the boundary. An LF taken for an end of its own would give three lines.
    for (std::size_t before : {4095u, 4096u, 8191u, 65535u}) {
        WriteFile("c/chunk.txt", std::string(before, 'a') + "\r\nb");
        const std::vector<std::string> lines = ReadAllLines("CHUNK.TXT");
        ASSERT_EQ(lines.size(), 2u) << before << " bytes before CR LF";
        EXPECT_EQ(lines[1], "b") << before;
    }
}

// The lines of a text as DOS reads them one byte at a time: the reading in
// blocks must give the same lines wherever a block ends.
std::vector<std::string> LinesByteByByte(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t i = 0;
    // Each pass yields one line, and the condition is tested before it starts, so a text that
    // finishes with a line end gets no extra empty line after it.
    while (i < bytes.size() && bytes[i] != '\x1A') {
        std::string line;
        while (i < bytes.size() && bytes[i] != '\x1A') {
            const char c = bytes[i++];
            if (c == '\n')
                break;
            if (c == '\r') {
                // Adds one only when an LF follows the CR, so the pair is consumed as one end; a
                // CR at the very end of the text adds nothing.
                i += i < bytes.size() && bytes[i] == '\n';
                break;
            }
            // Characters beyond 255 are consumed but not stored, so the rest of a long line never
            // turns up as a line of its own.
            if (line.size() < 255)
                line.push_back(c);
        }
        lines.push_back(line);
    }
    return lines;
}

// Lines of every length up to 300 with every kind of end and with tabs,
// over several large blocks, so that block ends fall inside lines, inside
// long lines and between CR and LF.
TEST_F(DosFiles, LinesAcrossBlocksAreTheLinesOfAByteByByteReading)
{
    const char* const ends[] = {"\r\n", "\n", "\r", "\r\n\r\n"};
    std::string bytes;
    // Lengths repeat after 301 lines and ends after 4, so within 1204 lines every length from 0 to
    // 300 meets each kind of end. That takes about 183000 bytes, well inside the 307200 generated
    // here.
    for (int i = 0; bytes.size() < 300 * 1024; ++i) {
        std::string line(i % 301, static_cast<char>('a' + i % 26));
        // The starting point shifts with the line and the step of 11 is odd, so tabs and code 25
        // alternate: for i = 3 they fall at 3, 14 and 25 as code 25, tab, code 25. Code 25 lies
        // just below code 26, so a reader that tests a range carelessly would end the file there.
        for (std::size_t at = i % 7; at < line.size(); at += 11)
            line[at] = at % 2 == 0 ? '\t' : '\x19';   // control characters that end no line
        bytes += line + ends[i % 4];
    }
    // The literal is split after \x1A because the 'a' of "after" is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    for (const std::string& tail : {std::string("last line without an end"), std::string("end\x1A" "after"),
                                    std::string("ends in CR\r")}) {
        WriteFile("c/blocks.txt", bytes + tail);
        EXPECT_EQ(ReadAllLines("BLOCKS.TXT"), LinesByteByByte(bytes + tail)) << tail;
    }
}

// A reader that wants few lines: lines that begin with "P" after blanks.
bool BeginsWithP(std::string_view line)
{
    // Only blanks are skipped, so a tab before the 'P' makes a line unwanted. An empty or
    // all-blank line gives npos, which has to be tested before it is used as an index.
    const std::size_t first = line.find_first_not_of(' ');
    return first != std::string_view::npos && line[first] == 'P';
}

// Reads a text with wanted lines and single lines mixed at random: the
// same lines as a byte-by-byte reading, every line passed over counted.
void ExpectWantedLinesAsRead(const std::string& bytes, std::mt19937& random, const std::string& label)
{
    // A byte order mark at the start is no part of the first line, so it is cut off before the
    // expected lines are worked out.
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const std::vector<std::string> lines = LinesByteByByte(std::string(text));
    TextFile file;
    OpenText(file, "WANTED.TXT");
    std::size_t at = 0;
    std::int64_t passed = 0;
    while (at < lines.size()) {
        // About one line in three is read singly and the others are searched for, so each kind of
        // call has to continue exactly where the other one stopped.
        if (random() % 3 == 0) {
            ASSERT_EQ(ScanLine(file), lines[at]) << label << " line " << at;
            ++at;
            continue;
        }
        std::size_t wanted = at;
        while (wanted < lines.size() && !BeginsWithP(lines[wanted]))
            ++wanted;
        const std::optional<std::string_view> line = ScanWantedLine(file, BeginsWithP, passed);
        ASSERT_EQ(passed, static_cast<std::int64_t>(wanted - at)) << label << " line " << at;
        // Cleared after each search, so the next comparison sees the count of one call alone.
        passed = 0;
        if (wanted == lines.size()) {
            EXPECT_FALSE(line) << label;
        } else {
            ASSERT_TRUE(line) << label << " line " << wanted;
            EXPECT_EQ(*line, lines[wanted]) << label << " line " << wanted;
        }
        // Steps past the line just delivered. After a search that found nothing this goes beyond
        // the size, which ends the loop as well.
        at = wanted + 1;
    }
    EXPECT_TRUE(AtEnd(file)) << label;
    // A search at the end of the file must find nothing and count nothing, even when it is asked
    // again.
    EXPECT_FALSE(ScanWantedLine(file, BeginsWithP, passed)) << label;
    EXPECT_EQ(passed, 0) << label;
    CloseText(file);
}

// Random texts of short and long lines, every kind of line end, code 26
// and a byte order mark now and then; and a text whose first two blocks
// end between a CR and its LF.
TEST_F(DosFiles, WantedLinesAreThoseOfAByteByByteReading)
{
    // The fixed seed makes each run produce the same texts and the same mixture of calls, so a
    // failing round can be repeated.
    std::mt19937 random(2026);
    // CR and LF are drawn one at a time, so pairs, lone ends and LF CR all come about by chance.
    // Four of the fourteen characters are line ends, which keeps most lines short.
    const std::string_view alphabet = "PPp  \r\n\r\nxyz\tA";
    for (int round = 0; round < 40; ++round) {
        std::string bytes = round % 5 == 0 ? "\xEF\xBB\xBF" : "";
        const std::size_t size = random() % 4 == 0 ? 200 * 1024 : random() % 9000;
        while (bytes.size() < size) {
            // Adds 240 to 279 blanks and a 'P'. When they start a line, up to 254 blanks leave the
            // 'P' among the 255 characters that count and the line is wanted; from 255 blanks on,
            // the 'P' is cut off and it is not.
            if (random() % 50 == 0)
                bytes += std::string(240 + random() % 40, ' ') + "P";   // where the 255 that count end
            bytes += alphabet[random() % alphabet.size()];
        }
        if (round % 7 == 3)
            bytes.insert(bytes.size() / 2, "\x1A");
        WriteFile("c/wanted.txt", bytes);
        ExpectWantedLinesAsRead(bytes, random, "round " + std::to_string(round));
    }
    constexpr std::size_t FirstBlockEnd = 4 * 1024, SecondBlockEnd = FirstBlockEnd + 64 * 1024;
    // The 4095 'x' put the CR at offset 4095 and its LF at offset 4096, the first byte of the
    // second block.
    std::string bytes = std::string(FirstBlockEnd - 1, 'x') + "\r\nPfirst\r\n";
    while (bytes.size() < SecondBlockEnd - 200)
        bytes += "q\r\nPz\r\n";
    // The loop above adds 7 bytes at a time and stops between 69432 and 69438, so 193 to 199 'w'
    // are needed and the subtraction cannot go below zero. The CR then lies at offset 69631 and
    // its LF at 69632, where the third block begins.
    bytes += std::string(SecondBlockEnd - 1 - bytes.size(), 'w') + "\r\nPlast\r\n";
    WriteFile("c/wanted.txt", bytes);
    // The bytes stay the same while the generator runs on, so each round meets the two block ends
    // with another mixture of calls.
    for (int round = 0; round < 10; ++round)
        ExpectWantedLinesAsRead(bytes, random, "CR LF across blocks, round " + std::to_string(round));
    TakeStandardOutput();   // the byte order marks told of
}

TEST_F(DosFiles, ReopeningReadsFromTheStart)
{
    WriteFile("c/again.txt", "first\r\nsecond\r\n");
    TextFile file;
    OpenText(file, "AGAIN.TXT");
    EXPECT_EQ(ReadLine(file), "first");
    // Opened again without a close in between: the variable must drop what it had buffered and its
    // old position, or "second" would come next.
    OpenText(file, "AGAIN.TXT");
    EXPECT_EQ(ReadLine(file), "first");
    CloseText(file);
}

TEST_F(DosFiles, CreatedFileEndsLinesWithCrLf)
{
    TextFile file;
    CreateText(file, "$KELMO$.BAT");
    WriteText(file, "COPY A B");
    EndLine(file);
    WriteChar(file, '!');
    EndLine(file);
    CloseText(file);
    EXPECT_EQ(ReadFile("c/$KELMO$.BAT"), "COPY A B\r\n!\r\n");
}

TEST_F(DosFiles, CreateKeepsTheNameAsWrittenOrReplacesTheExistingEntry)
{
    WriteFile("c/old.bat", "old contents");
    TextFile file;
    // The name matches old.bat without regard to case, so that entry is replaced and keeps its
    // spelling. On a host that tells case apart, a second entry OLD.BAT would show a failed
    // lookup.
    CreateText(file, "OLD.BAT");
    WriteText(file, "new");
    CloseText(file);
    EXPECT_EQ(ReadFile("c/old.bat"), "new");
    EXPECT_FALSE(std::filesystem::exists(Host("c/OLD.BAT")));

    CreateText(file, "New.Bat");
    CloseText(file);
    EXPECT_TRUE(std::filesystem::exists(Host("c/New.Bat")));

    CreateText(file, "\x8E\xE2\xE7\xF1\xE2.TXT");   // Отчёт.TXT
    CloseText(file);
    EXPECT_TRUE(std::filesystem::exists(Host("c/Отчёт.TXT")));
}

std::vector<std::string> HostNamesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // The host lists a directory in no fixed order, so the names are sorted to make them
    // comparable with a list.
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::perms PermissionsOf(const std::string& path)
{
    return std::filesystem::status(path).permissions();
}

TEST_F(DosFiles, TheOldFileStaysUntilTheNewOneIsClosed)
{
    namespace fs = std::filesystem;
    WriteFile("c/old.bat", "old contents");
    // A mode unlike the usual default, so that finding it again after the close shows it was
    // carried over from the old file.
    fs::permissions(Host("c/old.bat"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    TextFile file;
    CreateText(file, "OLD.BAT");
    for (int i = 0; i < 50; ++i)   // more than one buffer goes to the host
        WriteText(file, ShortText(std::string(100, 'n')));
    EndLine(file);
    // 5002 bytes have been written by now, yet the name must still lead to the old contents; they
    // may only change at the close.
    EXPECT_EQ(ReadFile("c/old.bat"), "old contents");
    CloseText(file);
    EXPECT_EQ(ReadFile("c/old.bat"), std::string(5000, 'n') + "\r\n");
    EXPECT_EQ(PermissionsOf(Host("c/old.bat")),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read) << "the old file's permissions";
    // An exact list of names, so that a temporary file left behind would fail the test too.
    EXPECT_EQ(HostNamesIn(Host("c")), std::vector<std::string>{"old.bat"});

    {
        // A new file has no old permissions to take over, so the umask decides: 0666 without the
        // bits of 027 is 0640.
        const UmaskFor mask(027);
        CreateText(file, "NEW.BAT");
        CloseText(file);
    }
    EXPECT_EQ(PermissionsOf(Host("c/NEW.BAT")),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read) << "a new file's permissions";
}

TEST_F(DosFiles, ALinkedFileIsReplacedThroughItsLink)
{
    namespace fs = std::filesystem;
    WriteFile("c/real/hatch.bat", "old");
    fs::create_symlink(Host("c/real/hatch.bat"), Host("c/hatch.bat"));
    TextFile file;
    CreateText(file, "HATCH.BAT");
    WriteText(file, "new");
    CloseText(file);
    // Replacing the entry in c itself would turn the link into a plain file and leave the old text
    // in c/real.
    EXPECT_TRUE(fs::is_symlink(Host("c/hatch.bat")));
    EXPECT_EQ(ReadFile("c/real/hatch.bat"), "new");
    EXPECT_EQ(HostNamesIn(Host("c/real")), std::vector<std::string>{"hatch.bat"});
}

// The file-size limit makes the host refuse the writes (SIGXFSZ is ignored
// from the start of the services on).
struct FileSizeLimit {
    rlimit saved{};
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // Only the soft limit is lowered. The hard limit stays as it was, since a process without
        // privileges could not raise it again and the destructor could not restore the saved
        // value.
        const rlimit limit{bytes, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};

TEST_F(DosFiles, AFailedWriteLeavesTheOldFileAndNoOther)
{
    struct Case {
        const char* name;
        std::size_t bytes;   // over one buffer: the stop comes from WriteText, else from CloseText
    };
    const Case cases[] = {{"at the close", 100}, {"during the writes", 10000}};
    for (const Case& c : cases) {
        WriteFile("c/$kelmo$.bat", "old contents");
        TextFile file;
        const int status = EndStatus([&] {
            // Both texts are longer than the 20 bytes allowed, so both cases must fail. 100 bytes
            // stay in the buffer until CloseText, while 10000 overflow it and fail in a WriteText.
            const FileSizeLimit limit(20);
            CreateText(file, "$KELMO$.BAT");
            for (std::size_t i = 0; i < c.bytes; i += 100)
                WriteText(file, ShortText(std::string(100, 'n')));
            CloseText(file);
        });
        EXPECT_EQ(status, ErrWriteFailed) << c.name;
        // rfind with position 0 can only match at the start, so a result of 0 means that the
        // output begins with this text.
        EXPECT_EQ(TakeStandardOutput().rfind("Runtime error 101 at ", 0), 0u) << c.name;
        EXPECT_EQ(ReadFile("c/$kelmo$.bat"), "old contents") << c.name;
        EXPECT_EQ(HostNamesIn(Host("c")), std::vector<std::string>{"$kelmo$.bat"}) << c.name;
    }
}

TEST_F(DosFiles, OpenFindsNamesCaseBlindAndByAlias)
{
    WriteFile("c/Sub Dir/readme.txt", "hello\r\n");
    WriteFile("c/Sub Dir/a rather long name.txt", "long\r\n");
    // The alias drops the blanks and keeps up to six characters before "~1": "Sub Dir" becomes
    // SUBDIR~1 and "a rather long name" becomes ARATHE~1. The next line shows that a forward slash
    // separates as well.
    EXPECT_EQ(ReadAllLines("SUBDIR~1\\README.TXT"), std::vector<std::string>{"hello"});
    EXPECT_EQ(ReadAllLines("subdir~1/ARATHE~1.TXT"), std::vector<std::string>{"long"});
    EXPECT_EQ(ReadAllLines("C:\\Sub Dir\\a rather long name.txt"), std::vector<std::string>{"long"});
}

struct ErrorCase {
    const char* name;
    const char* path;
    int error;
};

TEST_F(DosFiles, OpenErrorNumbers)
{
    WriteFile("c/dir/file.txt", "x");
    WriteFile("c/locked.txt", "x");
    std::filesystem::permissions(Host("c/locked.txt"), std::filesystem::perms::none);
    // Root may read a file whatever its permission bits say, so the locked file opens without an
    // error when the tests run as root.
    const bool privileged = geteuid() == 0;
    // The number depends on which part of the path fails: a missing or unusable directory gives
    // path not found, while an existing directory with a missing or empty last name gives file not
    // found.
    const ErrorCase cases[] = {
        {"missing file", "NONE.TXT", ErrFileNotFound},
        {"missing directory", "NODIR\\FILE.TXT", ErrPathNotFound},
        {"file as directory", "DIR\\FILE.TXT\\X", ErrPathNotFound},
        {"directory as file", "DIR", ErrAccessDenied},
        {"invalid drive", "Q:\\FILE.TXT", ErrInvalidDrive},
        {"no name", "DIR\\", ErrFileNotFound},
        {"found", "DIR\\FILE.TXT", 0},
        {"access denied", "LOCKED.TXT", privileged ? 0 : ErrAccessDenied},
    };
    for (const ErrorCase& c : cases) {
        TextFile file;
        OpenText(file, c.path, IoMode::Unchecked);
        EXPECT_EQ(TakeIoError(), c.error) << c.name;
    }
}

TEST_F(DosFiles, CreateErrorNumbers)
{
    MakeDir("c/dir");
    const ErrorCase cases[] = {
        {"missing directory", "NODIR\\NEW.TXT", ErrPathNotFound},
        {"over a directory", "DIR", ErrAccessDenied},
        {"wildcard", "NEW?.TXT", ErrPathNotFound},
        {"invalid drive", "Q:NEW.TXT", ErrInvalidDrive},
        {"created", "DIR\\NEW.TXT", 0},
    };
    for (const ErrorCase& c : cases) {
        TextFile file;
        CreateText(file, c.path, IoMode::Unchecked);
        EXPECT_EQ(TakeIoError(), c.error) << c.name;
    }
}

TEST_F(DosFiles, CheckedOpenStopsTheProgram)
{
    TextFile file;
    EXPECT_EQ(EndStatus([&] { OpenText(file, "NONE.TXT"); }), ErrFileNotFound);
    EXPECT_EQ(TakeStandardOutput().rfind("Runtime error 002 at ", 0), 0u);
}

TEST_F(DosFiles, UseOfAFileThatIsNotOpen)
{
    TextFile never;
    EXPECT_EQ(EndStatus([&] { ReadLine(never); }), ErrFileNotOpen);
    // A failed unchecked open leaves the variable not open. Its own number has been taken before
    // the variable is used again, so the stops below report ErrFileNotOpen and not the missing
    // file.
    TextFile failed;
    OpenText(failed, "NONE.TXT", IoMode::Unchecked);
    (void)TakeIoError();
    EXPECT_EQ(EndStatus([&] { AtEnd(failed); }), ErrFileNotOpen);
    EXPECT_EQ(EndStatus([&] { CloseText(failed); }), ErrFileNotOpen);
}

TEST_F(DosFiles, WriteToAFullDiskIsError101)
{
    // With /dev as drive D, D:\FULL finds the host's /dev/full, a device that refuses writes as a
    // full disk would. The services are started again so that the new drive map takes effect.
    setenv("KELMOPAD_DRIVES", ("C=" + Host("c") + ";D=/dev").c_str(), 1);
    StartDosServices();
    TextFile file;
    CreateText(file, "D:\\FULL");
    WriteText(file, "COPY A B");
    EndLine(file);
    // The few bytes written fit in the buffer, so the host refuses them only when the close sends
    // them out.
    EXPECT_EQ(EndStatus([&] { CloseText(file); }), ErrWriteFailed);
    EXPECT_EQ(TakeStandardOutput().rfind("Runtime error 101 at ", 0), 0u);
}

TEST_F(DosFiles, PathLimits)
{
    // Six levels of "\ABCDEFGH" after "C:" make 56 characters; a last
    // directory of nine characters ends the directory part at 67.
    std::string levels = "C:";
    std::string hostLevels = "c";
    for (int i = 0; i < 6; ++i) {
        levels += "\\ABCDEFGH";
        hostLevels += "/ABCDEFGH";
    }
    WriteFile(hostLevels + "/ABCDEFGHI/F.TXT", "ok");
    WriteFile(hostLevels + "/ABCDEFGHIJ/F.TXT", "ok");
    const std::string name22(22, 'N');
    WriteFile(hostLevels + "/" + name22, "ok");

    const std::string atLimit = levels + "\\ABCDEFGHI\\F.TXT";
    const std::string overLimit = levels + "\\ABCDEFGHIJ\\F.TXT";
    // 56 characters, a backslash, 22 'N' and an 'X' make 80. The host file has only the 22 'N', so
    // the open succeeds only if the 80th character is dropped.
    const std::string longName = levels + "\\" + name22 + "X";   // 80 characters
    ASSERT_EQ(atLimit.find_last_of('\\') + 1, 67u);
    ASSERT_EQ(longName.size(), 80u);

    TextFile file;
    OpenText(file, ShortText(atLimit), IoMode::Unchecked);
    EXPECT_EQ(TakeIoError(), 0) << "directory part of 67";
    OpenText(file, ShortText(overLimit), IoMode::Unchecked);
    EXPECT_EQ(TakeIoError(), ErrPathNotFound) << "directory part of 68";
    OpenText(file, ShortText(longName), IoMode::Unchecked);
    EXPECT_EQ(TakeIoError(), 0) << "open counts the first 79 characters";
    // Create refuses the same name instead of cutting it; a cut name would lead to the existing
    // file and replace it.
    CreateText(file, ShortText(longName), IoMode::Unchecked);
    EXPECT_EQ(TakeIoError(), ErrPathNotFound) << "create of 80 characters";
    DirEntry entry;
    EXPECT_EQ(SearchFirst(ShortText(levels + "\\ABCDEFGHIJ\\*.*"), 0, entry), ErrPathNotFound)
        << "search in a directory part of 68";
}

// The services that look names up in host directories, each as its caller
// sees it: the error number right after the call.
enum class Service { Open, Create, Change, Search };

struct HostErrorCase {
    const char* name;
    Service service;
    const char* path;
    int error;
};

int ErrorOf(Service service, const char* path)
{
    TextFile file;
    DirEntry entry;
    switch (service) {
    case Service::Open:
        OpenText(file, path, IoMode::Unchecked);
        break;
    case Service::Create:
        CreateText(file, path, IoMode::Unchecked);
        break;
    case Service::Change:
        ChangeDir(path, IoMode::Unchecked);
        break;
    case Service::Search:
        // The search returns its number itself, so it leaves before TakeIoError is asked.
        return SearchFirst(path, AttrDirectory, entry);
    }
    const int error = TakeIoError();
    // Open and Create leave an open file on success, which is closed here. Change opens no file,
    // and closing one that is not open would stop the program.
    if (error == 0 && service != Service::Change)
        CloseText(file);
    return error;
}

TEST_F(DosFiles, NoDescriptorLeftIsError4)
{
    // UndefinedBehaviorSanitizer opens a pipe to check the type of an object
    // it has not seen yet, and with no descriptor left reports a fault that
    // is not there.
    if (SanitizedBuild)
        GTEST_SKIP() << "measures the descriptor limit, which the sanitizer needs room below";
    WriteFile("c/file.txt", "x");
    WriteFile("c/dir/file.txt", "x");
    const HostErrorCase cases[] = {
        {"open a file", Service::Open, "FILE.TXT", ErrTooManyOpenFiles},
        {"open a file in a directory", Service::Open, "DIR\\FILE.TXT", ErrTooManyOpenFiles},
        {"create over a file", Service::Create, "FILE.TXT", ErrTooManyOpenFiles},
        {"change into a directory", Service::Change, "DIR", ErrTooManyOpenFiles},
        {"search a directory", Service::Search, "DIR\\*.*", ErrTooManyOpenFiles},
    };
    for (const HostErrorCase& c : cases) {
        int error = 0;
        {
            // Lives only around the call, so descriptors are available again when results are
            // reported and the next case begins.
            const DescriptorsExhausted exhausted;
            error = ErrorOf(c.service, c.path);
        }
        EXPECT_EQ(error, c.error) << c.name;
    }
    // The failed change must leave the current directory at the root of the drive.
    EXPECT_EQ(GetCurrentDir(), "C:\\");
    EXPECT_EQ(ReadFile("c/file.txt"), "x") << "the file was left alone";
}

// A directory that may be written and entered but not listed. The services
// run in a child that gives up root's rights, which would list it anyway.
TEST_F(DosFiles, UnlistableDirectoryIsError5)
{
    WriteFile("c/locked/F.TXT", "x");
    WriteFile("c/locked/sub/G.TXT", "x");
    namespace fs = std::filesystem;
    // The child runs as another user and has to pass through the root of the tree, so others need
    // read and enter rights on it.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(Host("c/locked"), fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                                          fs::perms::group_exec | fs::perms::others_write | fs::perms::others_exec);
    const HostErrorCase cases[] = {
        {"open a file", Service::Open, "LOCKED\\F.TXT", ErrAccessDenied},
        {"open a file below", Service::Open, "LOCKED\\SUB\\G.TXT", ErrAccessDenied},
        {"create beside a file of another case", Service::Create, "LOCKED\\f.txt", ErrAccessDenied},
        {"change into a directory below", Service::Change, "LOCKED\\SUB", ErrAccessDenied},
        {"search", Service::Search, "LOCKED\\*.*", ErrAccessDenied},
    };
    constexpr int Count = sizeof cases / sizeof cases[0];

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        int report[Count + 1] = {};
        // The group goes first, because after setuid the process would no longer have the right to
        // change it. The first element is 1 if the child has no root rights, either from the start
        // or after giving them up.
        report[0] = geteuid() != 0 || (setgid(Nobody) == 0 && setuid(Nobody) == 0);
        for (int i = 0; report[0] && i < Count; ++i)
            report[i + 1] = ErrorOf(cases[i].service, cases[i].path);
        (void)!write(pipeEnds[1], report, sizeof report);
        // Leaves at once without unwinding, so the child neither tears down the tree the parent
        // still uses nor reports test results of its own.
        _exit(0);
    }
    // The parent closes its own writing end; otherwise the read would wait for ever if the child
    // ended without writing.
    close(pipeEnds[1]);
    int report[Count + 1] = {};
    const ssize_t got = read(pipeEnds[0], report, sizeof report);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    // Restored before the first check that can leave the test, so the directory can be listed
    // again by the checks below and by the clean-up.
    fs::permissions(Host("c/locked"), fs::perms::owner_all);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof report));
    if (!report[0])
        GTEST_SKIP() << "the child could not give up root's rights";
    for (int i = 0; i < Count; ++i)
        EXPECT_EQ(report[i + 1], cases[i].error) << cases[i].name;
    EXPECT_FALSE(fs::exists(Host("c/locked/f.txt"))) << "no second entry beside F.TXT";
}

TEST(HostErrors, DirectoryReadFailuresKeepTheirNumbers)
{
    struct Case {
        const char* name;
        int hostErrno;
        int error;
    };
    const Case cases[] = {
        {"EMFILE", EMFILE, ErrTooManyOpenFiles},
        {"ENFILE", ENFILE, ErrTooManyOpenFiles},
        {"EACCES", EACCES, ErrAccessDenied},
        {"ENOTDIR", ENOTDIR, ErrPathNotFound},
    };
    // ErrPathNotFound is handed in with each errno, so the first three rows show that a known
    // errno overrides it.
    for (const Case& c : cases)
        EXPECT_EQ(DosErrorForErrno(c.hostErrno, ErrPathNotFound), c.error) << c.name;
}

} // namespace
