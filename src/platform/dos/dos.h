#pragma once
// The DOS services the system relies on: text files, standard output, the
// current drive and directory, directory searches, file times, path
// expansion and splitting, free space, memory blocks and the exit.
//
// File and directory operations run checked or unchecked. Checked: a
// failure stops the program at once with "Runtime error NNN at SSSS:OOOO."
// on standard output and the error number as exit status, undoing nothing;
// the location tells the failing call site apart. Unchecked: a failure only
// sets the pending error number, which the caller takes with TakeIoError.

#include <cstdint>
#include <memory>
#include <source_location>

#include "platform/host/dos_names.h"
#include "platform/text/short_text.h"

enum class IoMode { Checked, Unchecked };

// DOS error numbers.
constexpr int ErrFileNotFound = 2;
constexpr int ErrPathNotFound = 3;
constexpr int ErrTooManyOpenFiles = 4;
constexpr int ErrAccessDenied = 5;
constexpr int ErrInvalidDrive = 15;
constexpr int ErrNoMoreFiles = 18;
constexpr int ErrReadFailed = 100;
constexpr int ErrWriteFailed = 101;
constexpr int ErrFileNotOpen = 103;
constexpr int ErrHeapOverflow = 203;
constexpr int ErrInvalidPointer = 204;

// Directory entry attributes.
constexpr std::uint8_t AttrReadOnly = 0x01;
constexpr std::uint8_t AttrHidden = 0x02;
constexpr std::uint8_t AttrSystem = 0x04;
constexpr std::uint8_t AttrVolume = 0x08;
constexpr std::uint8_t AttrDirectory = 0x10;
constexpr std::uint8_t AttrArchive = 0x20;

struct HostTextFile;   // the host side of an open text file
struct HostSearch;     // the host side of a running directory search

struct TextFile {
    std::shared_ptr<HostTextFile> host;
};

// The file that stands for standard output.
extern TextFile Output;

struct DirEntry {
    std::uint8_t Attr = 0;
    std::uint32_t Time = 0;      // packed DOS date (high word) and time (low word)
    std::int64_t Size = 0;       // kept in 64 bits: a file over 2 GiB shows its true size
    ShortText Name;              // the DOS name, at most 12 characters
    std::shared_ptr<HostSearch> search;
};

struct FileDateTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0;
};

using Site = std::source_location;

// The pending error of the last unchecked operation; taking it resets it to 0.
int TakeIoError();

void OpenText(TextFile& file, ShortText name, IoMode mode = IoMode::Checked, Site loc = Site::current());
// A new, empty file for writing. An existing file stays as it was until the
// new one is closed, which then takes its place.
void CreateText(TextFile& file, ShortText name, IoMode mode = IoMode::Checked, Site loc = Site::current());
ShortText ReadLine(TextFile& file, Site loc = Site::current());
bool AtEnd(TextFile& file, Site loc = Site::current());
void WriteText(TextFile& file, ShortText text, Site loc = Site::current());
void WriteNumber(TextFile& file, long long value, Site loc = Site::current());
void WriteChar(TextFile& file, char c, Site loc = Site::current());
void EndLine(TextFile& file, Site loc = Site::current());
void CloseText(TextFile& file, Site loc = Site::current());

// Standard output: the text and a line end, checked.
void WriteLine(ShortText text, Site loc = Site::current());

ShortText GetCurrentDir();
void ChangeDir(ShortText path, IoMode mode = IoMode::Checked, Site loc = Site::current());

// 0 and the entry filled, else a DOS error number (18 when nothing more matches).
int SearchFirst(ShortText mask, std::uint8_t attributes, DirEntry& entry);
int SearchNext(DirEntry& entry);

// One listing of a directory: from BeginListing to EndListing the searches
// of a directory share one read of it, and each entry is looked up on the
// host once, so the passes of a listing see the same entries. Outside a
// listing every search reads its directory afresh.
void BeginListing();
void EndListing();

// What the DOS environment that runs the batch file, on the same host
// directories, makes of a path: NameFault::None and the path in its full DOS
// form (drive, directories from the root in their DOS names, "\" between
// them, "." and ".." resolved) when it reaches exactly the entries the path
// names here; else the fault of the first component that it might not.
struct CheckedPath {
    NameFault fault = NameFault::None;
    ShortText dosPath;
};

// A file, or a wildcard pattern whose directory is expanded and kept as
// typed otherwise: every file it names must be a regular file of the
// drives, and a pattern must select at least one and no directory.
CheckedPath CheckFilePath(ShortText path);

// A directory to copy into: an absolute DOS path of a mapped drive that
// names an existing directory, short enough to hold a file name below it.
CheckedPath CheckDirectoryPath(ShortText path);

// Whether two DOS paths of directories stand for the same host directory,
// however they are spelt, whatever drive and links lead there.
bool SameHostDirectory(ShortText a, ShortText b);

FileDateTime UnpackFileTime(std::uint32_t packed);
ShortText ExpandPath(ShortText path);

struct PathParts {
    ShortText Dir;    // through the last "\" or ":", 67 characters kept
    ShortText Name;   // up to the first "." after it, 8 kept
    ShortText Ext;    // from that dot on, 4 kept
};
PathParts SplitPath(ShortText path);

// Free bytes on a drive (0 = current, 1 = A:, ...); -1 for an invalid drive.
std::int64_t FreeSpace(int drive);

// The mapped drives: letters from A: in a row, and from C: up to the first gap.
struct DriveCounts {
    int Floppies = 0;
    int HardDrives = 0;
};
DriveCounts CountMappedDrives();

// Dynamic memory. Allocation failures stop the program with 203, a bad
// release with 204, each at the location of its call site.
std::int64_t LargestFreeBlock();
void* AllocBlock(std::int64_t size, Site loc = Site::current());
void ReleaseBlock(void* block, std::int64_t size, Site loc = Site::current());

// Prepares the drive map from KELMOPAD_DRIVES and the current drive from the
// host's working directory. A malformed map is reported after the run's
// empty line and ends the run with status 1. Called once, first thing.
void StartDosServices();

[[noreturn]] void ExitProgram(int status);

// Ends the run as ExitProgram does, on a path that the last operation on it
// could not use (a file that did not open): once the terminal is back, one
// line on standard error names the host path it stood for and the host's
// reason. A failed checked operation gives the same line for its path.
[[noreturn]] void ExitOnPath(ShortText path, int status);

// Stops the program as a failed checked operation does; the line on
// standard error follows when that operation was on a path.
[[noreturn]] void StopOnIoError(int error, const Site& loc);
