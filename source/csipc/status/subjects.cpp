/*
 * Decides when an observer has something to tell, and encodes it. Each poll refreshes an
 * ItemTracker, which registers for the next change before it reads the items, so that no change
 * falls between the two. A module's status is fixed at construction, while an object's is
 * exchanged when the name resolves to another object.
 */
#include "status/subjects.hpp"

#include <pb/pb_signal.h>
#include <pb/cxx/object.hpp>

namespace csipc {

Ref<PbEncoder> startNotification(Notification kind) {
    Ref payload = pbEncoderCreate();
    pbEncoderEncodeInt(payload, static_cast<int64_t>(kind));
    return payload;
}

bool ItemTracker::refresh(PbSignalable* signalable) {
    // A relay serves for one update. Until it is asserted its registration stands, and further
    // polls add none.
    if (status_ && (!relay_ || pbSignalAsserted(relay_))) {
        relay_ = pbSignalCreate();
        pbSignalAddSignalable(relay_, signalable);
        relayWake_ = pbSignalableCreateWithSignal(relay_);
        csStatusUpdateAddSignalable(status_, relayWake_);
    }
    // The items then become null, which is reported once; later refreshes compare null with null.
    if (status_ && csStatusEnd(status_)) {
        leave();
        status_ = nullptr;
    }
    const Ref previous = std::exchange(items_, pb::convert(status_, csStatusItems));
    return !pb::equal(previous, items_);
}

void ItemTracker::leave() {
    relayWake_ = nullptr;
    relay_ = nullptr;
}

Ref<PbEncoder> ModuleSubject::poll(PbSignalable* signalable) {
    if (!tracker_.refresh(signalable)) {
        return nullptr;
    }
    Ref payload = startNotification(Notification::moduleStatus);
    pbEncoderEncodeOptionalStore(payload, tracker_.items());
    return payload;
}

Ref<PbEncoder> ObjectSubject::poll(PbSignalable* signalable) {
    csObjectObserverUpdateAddSignalable(resolver_, signalable);
    const Ref object = csObjectObserverObject(resolver_);
    const bool replaced = object != object_;
    if (replaced) {
        tracker_.leave();
        tracker_ = ItemTracker(pb::convert(object, csObjectStatus));
        object_ = object;
    }
    // The refresh must run even after a replacement, because it registers the signalable.
    // `replaced` counts by itself, since the new object's items may be null like those of a fresh
    // tracker.
    if (const bool itemsChanged = tracker_.refresh(signalable); !itemsChanged && !replaced) {
        return nullptr;
    }
    Ref payload = startNotification(Notification::objectStatus);
    pbEncoderEncodeOptionalString(payload, Ref(object ? pbSortName(pbObjSort(object)) : nullptr));
    pbEncoderEncodeOptionalStore(payload, tracker_.items());
    return payload;
}

}  // namespace csipc
