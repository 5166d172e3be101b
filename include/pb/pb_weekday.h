/// Weekdays, from 0 for Monday to 6 for Sunday, and their English names.
#pragma once

#include <pb/pb_obj.h>

#define PB_WEEKDAY_OK(wd) ((wd) >= 0 && (wd) <= 6)

/// Reads a full name in any case, with white space around it; -1 for any other text.
PB_API int64_t pbWeekdayFromString(PbString* text);
PB_API PB_NEW(PbString) pbWeekdayToString(int64_t wd);
