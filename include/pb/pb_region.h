/// A lock with the interface of a reader-writer lock. Shared entries exclude each other too, and none is recursive.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbRegion, pbRegion);

PB_API PB_NEW(PbRegion) pbRegionCreate(void);
PB_API void pbRegionEnterShared(PbRegion* region);
PB_API void pbRegionEnterExclusive(PbRegion* region);
PB_API void pbRegionLeave(PbRegion* region);
