/// The lock with which an active object guards its state. It is not recursive: entering it twice never returns.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbMonitor, pbMonitor);

PB_API PB_NEW(PbMonitor) pbMonitorCreate(void);
PB_API void pbMonitorEnter(PbMonitor* monitor);
PB_API void pbMonitorLeave(PbMonitor* monitor);
