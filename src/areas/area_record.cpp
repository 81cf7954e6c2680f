#include "areas/area_record.h"

void ClearAreaRecord(AreaRecord& record)
{
    record = AreaRecord{};
}
