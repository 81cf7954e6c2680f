#pragma once
// Finds one echo's record in the area table, reading it from its first line.

#include "areas/area_record.h"

void LookupArea(ShortText name, AreaRecord& record);
