#pragma once
// The file echoes of a fidoconfig file as the area records of the lookup
// and the names of the picker.

#include <string>
#include <vector>

#include "areas/area_record.h"
#include "areas/fidoconfig_syntax.h"
#include "areas/table_outcome.h"

// The record of a FileArea line: the tag as AREA, the directory (a
// passthrough area's the PassFileAreaDir given) as PATH in its DOS form
// where a drive holds it, for the DOS form, and as HostDir as written, for
// the shell form; the links as DOWNLINKS, -d as COMMENT, -g as GROUP; a
// passthrough area has FLAGS "PASSTHROUGH", and no PATH without a
// PassFileAreaDir. The keywords' values upper-cased as in the area table.
void FillFromFileArea(const FileAreaLine& area, const std::string& passFileAreaDir, AreaRecord& record);

// The first FileArea line of the echo, as LookupArea gives a table's record.
TableOutcome LookupFileArea(ShortText name, AreaRecord& record, const ShortText& configPath);

// The tags of every FileArea line in the order read, upper-cased.
TableOutcome CollectFileAreaTags(const ShortText& configPath, std::vector<std::string>& tags);
