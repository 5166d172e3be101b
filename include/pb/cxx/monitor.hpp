#pragma once

#include <pb/pb_monitor.h>
#include <pb/pb_region.h>
#include <pb/cxx/scope.hpp>

namespace pb {

using MonitorGuard = Guard<PbMonitor, pbMonitorEnter, pbMonitorLeave>;
using RegionGuard = Guard<PbRegion, pbRegionEnterExclusive, pbRegionLeave>;
using SharedRegionGuard = Guard<PbRegion, pbRegionEnterShared, pbRegionLeave>;

}  // namespace pb
