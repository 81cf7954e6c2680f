// The DOS path limits and the splitting of a path.

#include "platform/dos_rules/paths.h"

#include "platform/dos_rules/error_numbers.h"

int CheckPathLimits(std::string_view text)
{
    const std::size_t last = text.find_last_of("\\/:");
    // The separator itself counts: "C:\GAMES\A.TXT" has a directory part of 9.
    const std::size_t dirPart = last == std::string_view::npos ? 0 : last + 1;
    return dirPart > LongestDirPart || text.size() > LongestPath ? ErrPathNotFound : 0;
}

PathParts SplitPath(ShortText path)
{
    int nameStart = path.Length() + 1;
    // Positions count from 1; without a separator the walk stops there and Dir stays empty.
    while (nameStart > 1 && path.At(nameStart - 1) != '\\' && path.At(nameStart - 1) != '/' &&
           path.At(nameStart - 1) != ':')
        --nameStart;
    const ShortText dir = Left(path, nameStart - 1);
    const ShortText rest = Copy(path, nameStart, ShortText::MaxLength);
    // Searched only after the last separator, so a dot in a directory's name starts no extension;
    // ".." gives an empty Name and ".." as Ext.
    const int dot = Pos('.', rest);
    PathParts parts;
    parts.Dir = Left(dir, LongestDirPart);
    parts.Name = Left(dot == 0 ? rest : Left(rest, dot - 1), DosBaseLength);
    parts.Ext = dot == 0 ? ShortText() : Left(Copy(rest, dot, ShortText::MaxLength), DosExtWithDot);
    return parts;
}
