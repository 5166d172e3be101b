#include <pb/pb_monitor.h>

#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

struct PbMonitor : pb::Object<PbMonitor> {
    pb::Lock lock;
    bool entered = false;

    ~PbMonitor() { PB_ASSERT_AS(!entered, "!monitor->entered"); }
};
PB_DEFINE_CLASS(PbMonitor, pbMonitor, PB_MONITOR);

PB_NEW(PbMonitor) pbMonitorCreate() {
    return pb::make<PbMonitor>();
}

void pbMonitorEnter(PbMonitor* monitor) {
    PB_ASSERT(monitor);
    pb___LockAcquire(&monitor->lock);
    PB_ASSERT(!monitor->entered);
    monitor->entered = true;
}

void pbMonitorLeave(PbMonitor* monitor) {
    PB_ASSERT(monitor);
    PB_ASSERT(monitor->entered);
    monitor->entered = false;
    pb___LockRelease(&monitor->lock);
}
