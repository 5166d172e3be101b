/// The system's time zone, by its IANA name.
#pragma once

#include <pb/pb_store.h>
#include <vxa_admin/vxa_admin_module.h>

/// From /etc/timezone, /etc/sysconfig/clock or /etc/TIMEZONE, whichever speaks first. If none does, the zone that
/// /etc/localtime links to below /usr/share/zoneinfo, when `pbTimezoneIanaOk` knows it; else empty. The hint, which
/// may be null, is not needed on Linux.
VXA_ADMIN_API PB_NEW(PbString) vxaAdminTimezone(PbString* hint);

/// Links /etc/localtime to the zone's file below /usr/share/zoneinfo, and writes the name to /etc/timezone. Only
/// success touches `rebootRequired`, which may be null.
VXA_ADMIN_API bool vxaAdminSetTimezone(PbString* zone, bool* rebootRequired);

/// A sub-store for each zone of `pbTimezoneList` that this system knows, under its index in that list: the "name", and
/// as "delta" the minutes that the zone is ahead of UTC now.
VXA_ADMIN_API PB_NEW(PbStore) vxaAdminTimezones(void);
