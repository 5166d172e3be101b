/*
 * Wraps a lock as a region in which shared entry is exclusive too, so readers shut each other out.
 */
#include <pb/pb_region.h>

#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

struct PbRegion : pb::Object<PbRegion> {
    pb::Lock lock;
    bool entered = false;

    ~PbRegion() { PB_ASSERT_AS(!entered, "!region->entered"); }
};
PB_DEFINE_CLASS(PbRegion, pbRegion, PB_REGION);

PB_NEW(PbRegion) pbRegionCreate() {
    return pb::make<PbRegion>();
}

void pbRegionEnterShared(PbRegion* region) {
    pbRegionEnterExclusive(region);
}

void pbRegionEnterExclusive(PbRegion* region) {
    PB_ASSERT(region);
    pb___LockAcquire(&region->lock);
    PB_ASSERT(!region->entered);
    region->entered = true;
}

void pbRegionLeave(PbRegion* region) {
    PB_ASSERT(region);
    PB_ASSERT(region->entered);
    // Cleared while the lock is still held; after the release, the flag belongs to the next thread
    // that enters.
    region->entered = false;
    pb___LockRelease(&region->lock);
}
