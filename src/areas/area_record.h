#pragma once
// One file echo's record of the echo processor's area table; every value of
// the table's keywords is stored upper-cased.

#include <string>
#include <string_view>

#include "platform/text/short_text.h"

struct AreaRecord {
    ShortText Path;
    ShortText Exclude;
    ShortText Area;
    ShortText Uplinks;
    ShortText Downlinks;
    ShortText Group;
    ShortText Comment;
    ShortText Template;
    ShortText Semaphore;
    ShortText Exec;
    ShortText Notify;
    ShortText Flags;
    // The echo's directory as a fidoconfig names it, a host path with its
    // case and bytes kept, for the shell form; empty for the area table's
    // records, whose PATH is all there is.
    std::string HostDir;
};

// Each field with the keyword of the table line that fills it, in the
// record's order: "PATH" first.
struct AreaField {
    std::string_view keyword;
    ShortText AreaRecord::*field;
};
extern const AreaField AreaFields[12];

// The field that a table line's keyword fills, compared case-blind; nullptr
// for any other keyword.
const AreaField* FindAreaField(std::string_view keyword);

void ClearAreaRecord(AreaRecord& record);
