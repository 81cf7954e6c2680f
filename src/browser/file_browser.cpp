#include "browser/file_browser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/directories.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/drives.h"
#include "platform/dos/errors.h"
#include "platform/host/path_expansion.h"
#include "platform/text/text_utils.h"
#include "platform/host/host_directories.h"
#include "platform/host/host_drives.h"
#include "platform/host/host_file_facts.h"
#include "platform/text/host_text_cells.h"
#include "ui/form_layout.h"
#include "ui/pick_block.h"
#include "ui/pick_window.h"

namespace {

constexpr std::uint16_t RowSlotWidth = 24;   // rows of 23 characters, the list box's inner width
constexpr int NameColumns = 12;
constexpr int SizeColumns = 10;
constexpr std::uint8_t AllEntries = 0x3F;
constexpr char RightPointer = 16;
constexpr char LeftPointer = 17;

enum class EntryKind { Directories, Files };

bool IsDirectory(const DirEntry& entry)
{
    return (entry.Attr & AttrDirectory) != 0;
}

ShortText MarkedRow(const ShortText& name, const ShortText& mark)
{
    return PadRight(name, NameColumns) + " " + RightPointer + mark + LeftPointer;
}

ShortText DriveRow(char letter)
{
    return MarkedRow("[" + ShortText(letter) + "]", "  DISK  ");
}

ShortText DirectoryRow(const DirEntry& entry)
{
    return MarkedRow(entry.Name, " SUBDIR ");
}

// A size the column cannot hold in bytes is shown in the first of K, M, G
// and T (of 1,024 each) in which it fits, rounded up as ls -s rounds.
ShortText SizeText(std::int64_t size)
{
    constexpr std::string_view Units = "KMGT";
    constexpr std::int64_t UnitStep = 1024;
    ShortText text = GroupThousands(size);
    for (std::size_t unit = 0; text.Length() > SizeColumns && unit < Units.size(); ++unit) {
        size = (size + UnitStep - 1) / UnitStep;
        text = GroupThousands(size) + Units[unit];
    }
    return text;
}

ShortText FileRow(const DirEntry& entry)
{
    return PadRight(LowerCase(entry.Name), NameColumns) + " " + PadLeft(SizeText(entry.Size), SizeColumns);
}

// The letters of the drive rows in their order: the floppies from A:, then
// the hard drives from C:, the current drive left out.
ShortText DriveLetters(DriveCounts drives, char current)
{
    ShortText letters;
    for (int i = 0; i < drives.Floppies; ++i)
        if ('A' + i != current)
            letters += static_cast<char>('A' + i);
    for (int i = 0; i < drives.HardDrives; ++i)
        if ('C' + i != current)
            letters += static_cast<char>('C' + i);
    return letters;
}

std::int64_t CountEntries()
{
    DirEntry entry;
    std::int64_t entries = 0;
    for (int found = SearchFirst("*.*", AllEntries, entry); found == 0; found = SearchNext(entry))
        ++entries;
    return entries;
}

// A row's place in its group: its DOS name (upper-cased again for a file
// row) as name, then extension, so that "." and ".." come first and A.TXT
// before A-B.TXT, as a sorted DOS listing puts them. The key is the name,
// a zero, and the extension with its dot, zeros after.
using SortKey = std::array<char, NameColumns + 2>;

SortKey SortKeyOf(const ShortText& row)
{
    const ShortText name = UpperCase(Trim(Left(row, NameColumns)));
    SortKey key{};
    const int dot = Pos('.', name);
    const int base = dot == 0 ? name.Length() : dot - 1;
    std::memcpy(key.data(), name.chars.data(), base);
    std::memcpy(key.data() + base + 1, name.chars.data() + base, name.Length() - base);
    return key;
}

// Sorts the rows from first on; a Linux directory lists its entries in an
// order of its own.
void SortRows(PickList& list, std::int32_t first)
{
    struct Keyed {
        SortKey key;
        std::int32_t slot;
    };
    const std::size_t width = list.width;
    std::vector<Keyed> rows;
    rows.reserve(static_cast<std::size_t>(list.count - first));
    for (std::int32_t i = first; i < list.count; ++i)
        rows.push_back({SortKeyOf(GetRow(list, i)), i});
    std::stable_sort(rows.begin(), rows.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    const std::vector<std::uint8_t> before(list.rows + first * width, list.rows + list.count * width);
    for (std::size_t i = 0; i < rows.size(); ++i)
        std::memcpy(list.rows + (first + i) * width, before.data() + (rows[i].slot - first) * width, width);
}

void AddDriveRows(PickBlock& block, const ShortText& letters)
{
    for (int i = 1; i <= letters.Length(); ++i)
        AddPickRow(block, DriveRow(letters.At(i)));
}

// One more pass over the directory; its rows are sorted by name.
void AddEntryRows(PickBlock& block, EntryKind kind)
{
    const std::int32_t first = block.list.count;
    DirEntry entry;
    for (int found = SearchFirst("*.*", AllEntries, entry); found == 0; found = SearchNext(entry)) {
        if (IsDirectory(entry) != (kind == EntryKind::Directories))
            continue;
        AddPickRow(block, kind == EntryKind::Directories ? DirectoryRow(entry) : FileRow(entry));
    }
    SortRows(block.list, first);
}

// One listing of the current directory; chosen gets the whole text of the
// chosen row, or the empty text after Esc.
void ListCurrentDir(ShortText& chosen)
{
    const char current = GetCurrentDir().First();
    const ShortText letters = DriveLetters(CountMappedDrives(), current);
    BeginListing();
    PickBlock block = ReservePickBlock(letters.Length() + CountEntries(), RowSlotWidth);
    AddDriveRows(block, letters);
    AddEntryRows(block, EntryKind::Directories);
    AddEntryRows(block, EntryKind::Files);
    EndListing();
    PickFromList(FilePickerBox.x1, FilePickerBox.y1, FilePickerBox.x2, FilePickerBox.y2, block.list, "FILES", chosen,
                 FilePickerAttrs);
}

bool EntryExists(const ShortText& name)
{
    DirEntry entry;
    return SearchFirst(name, AllEntries, entry) == 0;
}

// The name below the current directory, spelt as listed.
ShortText InCurrentDir(const ShortText& name)
{
    ShortText dir = GetCurrentDir();
    if (dir.Last() != '\\')
        dir += "\\";
    return dir + name;
}

// A listed name that a DOS path would read otherwise: as a separator, a
// pattern, a quote or a redirection, or with a control character.
bool CarriedByNoDosPath(const ShortText& name)
{
    return name.View().find_first_of("\\\"<>|*?") != std::string_view::npos || HoldsControlChar(name);
}

} // namespace

// Lists, picks and lists again until Esc or a chosen file ends the call.
// Entering a directory or a drive keeps the process there; only a chosen
// file brings it back to the start directory. A chosen file row always
// ends the call: with the file's full path, or with the name of a file that
// no DOS path can carry and that fault.
BrowseEnd BrowseFiles(ShortText& path, const ShortText& startDir)
{
    ChangeDir(path);
    for (;;) {
        ListCurrentDir(path);
        if (path.Empty())
            return {};
        path = Trim(Left(path, NameColumns));
        ChangeDir(path, IoMode::Unchecked);
        if (TakeIoError() == 0)
            continue;
        if (path.First() == '[') {
            path = ShortText(path.At(2)) + ":";
            ChangeDir(path, IoMode::Unchecked);
            if (TakeIoError() != 0) {
                const ShortText drive = path;
                path = GetCurrentDir();
                return {BrowseStop::DriveUnusable, NameFault::None, drive};
            }
            continue;
        }
        const NameFault fault = CarriedByNoDosPath(path) ? NameFault::NoDosPath : NameFault::None;
        path = fault == NameFault::None && EntryExists(path) ? ExpandPath(path) : InCurrentDir(path);
        ChangeDir(startDir);
        return {BrowseStop::Done, fault, {}};
    }
}

BrowseEnd BrowseDosFiles(std::string& path, const ShortText& startDir)
{
    ShortText chosen(path);
    const BrowseEnd end = BrowseFiles(chosen, startDir);
    path = chosen.Str();
    return end;
}

namespace {

// One row of a host listing and what choosing it opens or takes.
struct HostRow {
    ShortText text;
    std::string target;   // the host path of the drive's directory, the directory or the file
    std::string name;     // the host name the row is sorted by
    bool file = false;
    char drive = 0;       // of a drive row: its letter
};

ShortText HostNameColumn(const std::string& name)
{
    return PadRight(HostCellsCut(name, NameColumns), NameColumns);
}

std::string ParentOf(const std::string& dir)
{
    const std::size_t slash = dir.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : dir.substr(0, slash);
}

std::string Below(const std::string& dir, const std::string& name)
{
    return (dir == "/" ? "" : dir) + "/" + name;
}

// A host name's place in its group, as a DOS listing sorts: the part before
// the first dot, a zero, then the rest, ASCII letters taken as capitals; the
// host's own bytes decide between names that are the same so.
std::string HostSortKey(const std::string& name)
{
    std::string upper = name;
    for (char& c : upper)
        c = UpperCase(c);
    const std::size_t base = std::min(name.find('.'), name.size());
    return upper.substr(0, base) + '\0' + upper.substr(base) + '\0' + name;
}

void SortHostRows(std::vector<HostRow>& rows, std::size_t first)
{
    std::stable_sort(rows.begin() + static_cast<long>(first), rows.end(), [](const HostRow& a, const HostRow& b) {
        return HostSortKey(a.name) < HostSortKey(b.name);
    });
}

// The rows of one host directory: the other drives, "." and ".." below a
// drive's directory, the directories, then the files, each group sorted by
// host name; false when the directory cannot be read.
bool ListHostDir(const std::string& dir, std::vector<HostRow>& rows)
{
    std::vector<HostEntry> entries;
    const int error = ReadHostDirectory(dir, entries);
    if (error == ErrTooManyOpenFiles)
        StopOnIoError(error, Site::current());
    if (error != 0)
        return false;
    rows.clear();
    const int here = DriveHolding(dir);
    const ShortText letters = DriveLetters(CountMappedDrives(), here == 0 ? '\0' : LetterOfDrive(here));
    for (int i = 1; i <= letters.Length(); ++i)
        rows.push_back({DriveRow(letters.At(i)), HostPathOf(DriveOfLetter(letters.At(i)), {}), {}, false, letters.At(i)});
    const std::size_t firstDir = rows.size();
    if (here != 0 && dir != HostPathOf(here, {})) {
        rows.push_back({MarkedRow(".", " SUBDIR "), dir, ".", false});
        rows.push_back({MarkedRow("..", " SUBDIR "), ParentOf(dir), "..", false});
    }
    std::vector<HostRow> files;
    for (const HostEntry& entry : entries) {
        const std::string path = Below(dir, entry.host);
        const std::optional<HostPathFacts> facts = FactsOfHostPath(path);
        if (!facts)
            continue;   // a link to nothing: no file to take
        if (facts->directory)
            rows.push_back({MarkedRow(HostNameColumn(entry.host), " SUBDIR "), path, entry.host, false});
        else
            files.push_back({HostNameColumn(entry.host) + " " + PadLeft(GroupThousands(facts->size), SizeColumns),
                             path, entry.host, true});
    }
    SortHostRows(rows, firstDir);
    const std::size_t firstFile = rows.size();
    rows.insert(rows.end(), files.begin(), files.end());
    SortHostRows(rows, firstFile);
    return true;
}

// Shows the rows; the chosen one, or nullptr after Esc or on an empty list.
const HostRow* PickHostRow(const std::vector<HostRow>& rows)
{
    PickBlock block = ReservePickBlock(static_cast<std::int64_t>(rows.size()), RowSlotWidth);
    for (const HostRow& row : rows)
        AddPickRow(block, row.text);
    ShortText chosen;
    PickFromList(FilePickerBox.x1, FilePickerBox.y1, FilePickerBox.x2, FilePickerBox.y2, block.list, "FILES", chosen,
                 FilePickerAttrs);
    if (chosen.Empty() || rows.empty())
        return nullptr;
    return &rows[static_cast<std::size_t>(ListBoxItem() - 1)];
}

} // namespace

// Lists, picks and lists again until Esc or a chosen file ends the call; a
// directory that cannot be read leaves the listing where it was, and a
// drive that cannot be read ends the call for the caller to tell. The
// process's own directory stays where it is.
BrowseEnd BrowseHostFiles(std::string& path)
{
    std::vector<HostRow> rows;
    if (!ListHostDir(path, rows))
        StopOnIoError(ErrPathNotFound, Site::current());
    for (;;) {
        const HostRow* row = PickHostRow(rows);
        if (row == nullptr) {
            path.clear();
            return {};
        }
        if (row->file) {
            path = row->target;
            return {};
        }
        std::vector<HostRow> next;
        if (ListHostDir(row->target, next)) {
            path = row->target;
            rows = std::move(next);
        } else if (row->drive != 0) {
            return {BrowseStop::DriveUnusable, NameFault::None, ShortText(row->drive) + ":"};
        }
    }
}
