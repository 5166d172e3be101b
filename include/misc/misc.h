/// Local time.
#pragma once

#include <pb/pb_time.h>

#define MISC_API PB_EXPORT

MISC_API PbModule* miscModule(void);

/// What the clocks show at that moment in a zone such as "Europe/Berlin"; null if the system does not know the zone.
MISC_API PB_NEW(PbTime) miscTimezoneTimeFromUtc(PbString* zone, PbTime* utc);
