/*
 * Keeps the recorders in a linked list and hands each traced line to all of them. A recorder links
 * itself in when constructed and out when destroyed, both under the lock that is also held while
 * lines are handed out.
 */
#include "recorder.hpp"

#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <atomic>

namespace {

/// Held while a line is recorded, so that a recorder is not called once it has been released.
constinit pb::Lock recordersLock;
constinit std::atomic<TrRecorder*> firstRecorder = nullptr;

}  // namespace

struct TrRecorder : pb::Object<TrRecorder> {
    TrRecorder(TrRecordFunc record, PbObj* closure) : record(record), closure(closure) {
        pb::LockGuard guard(&recordersLock);
        next = firstRecorder.exchange(this);
    }

    // The closure is released only after this body, when no call can reach it any more.
    ~TrRecorder() {
        pb::LockGuard guard(&recordersLock);
        std::atomic<TrRecorder*>* link = &firstRecorder;
        while (*link != this) {
            link = &link->load()->next;
        }
        *link = next.load();
    }

    const TrRecordFunc record;
    const Ref<PbObj> closure;
    std::atomic<TrRecorder*> next;
};
PB_DEFINE_CLASS(TrRecorder, trRecorder, TR_RECORDER);

PB_NEW(TrRecorder) trRecorderCreate(TrRecordFunc record, PbObj* closure) {
    PB_ASSERT(record);
    return pb::make<TrRecorder>(record, closure);
}

bool tr::anyRecorder() {
    // Read without the lock, to be cheap when nothing records. A stale answer does no harm, since
    // record() walks the list under the lock.
    return firstRecorder.load(std::memory_order_relaxed) != nullptr;
}

bool trSystemAcceptsHighVolumeMessages() {
    return tr::anyRecorder();
}

void tr::record(PbString* streamLabel, bool notable, PbString* text) {
    pb::LockGuard guard(&recordersLock);
    for (TrRecorder* recorder = firstRecorder; recorder; recorder = recorder->next) {
        // Runs under the lock, so a slow function holds up all threads that record.
        recorder->record(recorder->closure, streamLabel, notable, text);
    }
}
