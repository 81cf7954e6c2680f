#pragma once
// One file echo's record of the echo processor's area table; every value is
// stored upper-cased.

#include "platform/short_text.h"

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

void ClearAreaRecord(AreaRecord& record);
