#pragma once
// One file echo's record of the echo processor's area table; every value is
// stored upper-cased.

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
