/// Months, numbered from 1, and their English names.
#pragma once

#include <pb/pb_obj.h>

#define PB_MONTH_OK(mo) ((mo) >= 1 && (mo) <= 12)

/// Reads a name, its first three letters or a number, whatever the case and the white space around it; else -1.
PB_API int64_t pbMonthFromString(PbString* pbs);
PB_API PB_NEW(PbString) pbMonthToString(int64_t mo);
