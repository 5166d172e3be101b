/// Time-zone names: a built-in table that pairs IANA names with Windows names, and the zone of this machine.
/// Names are case-sensitive.
#pragma once

#include <pb/pb_obj.h>

PB_API bool pbTimezoneIanaOk(PbString* name);
PB_API bool pbTimezoneWindowsOk(PbString* name);
/// Null for a name that the table lacks.
PB_API PB_NEW(PbString) pbTimezoneIanaToWindows(PbString* name);
/// The first of the zone's IANA names; null for a name that the table lacks.
PB_API PB_NEW(PbString) pbTimezoneWindowsToIana(PbString* name);
/// The IANA names of the table, sorted.
PB_API PB_NEW(PbVector) pbTimezoneList(void);

/// The configured zone, from /etc/timezone, /etc/sysconfig/clock, /etc/TIMEZONE or /etc/localtime, whichever speaks
/// first. Empty if there is none.
PB_API PB_NEW(PbString) pbTimezone(void);
/// The same without a look at /etc/localtime; null if none of the others speaks.
PB_API PB_NEW(PbString) pb___TimezoneFromTextFiles(void);
/// The seconds that local time is ahead of UTC now; 0 if that cannot be told.
PB_API int64_t pbTimezoneUtcOffset(void);
