#pragma once
// Reads a fidoconfig file and the files it includes as the file ticker
// does, and hands on each FileArea line of a taken branch.

#include <functional>
#include <string>
#include <string_view>

#include "areas/fidoconfig_syntax.h"
#include "areas/table_outcome.h"
#include "platform/text/short_text.h"

// Given the state so far, where the line stands among it, and a FileArea
// line; false stops the reading, with why set when the line cannot be read.
using FileAreaVisit = std::function<bool(FidoconfigState&, const Statement& fileArea, std::string& why)>;

// Given a line that cannot be read but past which the reading can go on
// (any but a line too long: the state stays as the ticker leaves it); true
// reads on.
using PassOverVisit = std::function<bool(const TableOutcome& unreadable)>;

// The longest line, continued lines joined, that is read.
constexpr std::size_t LongestFidoconfigLine = 64 * 1024;
// The deepest nesting of included files.
constexpr std::size_t DeepestInclude = 64;

// configPath is a host path when it begins with "/", else a DOS path; the
// files it includes are host paths, a relative one from the host's working
// directory, as the ticker opens them. NotOpened when configPath cannot be
// opened; LineUnreadable with the file, the line and why for a line that
// cannot be read, an include that cannot be opened or that loops, unless
// passOver takes it and the reading goes on. state holds at the end what
// the lines read have set.
TableOutcome ReadFileAreas(const ShortText& configPath, FidoconfigState& state, const FileAreaVisit& visit,
                           const PassOverVisit& passOver = {});
