/*
 * Tracks which objects are alive, by atomic counts on sorts and modules and, when enabled, by
 * linked lists threaded through the objects and sorts themselves. Creation counts and lists an
 * object; freeing unlists it first and counts it down later. With the lists on, a sort that has a
 * module is on that module's list while its object count is above zero, which holds because both
 * change under one lock. Snapshots walk the lists under that lock, take references, and build
 * their vector after letting go.
 */
#include "base/object_database.hpp"

#include <pb/pb_vector.h>
#include <pb/cxx/lock.hpp>

#include <atomic>
#include <vector>

namespace {

constinit bool odbEnabled = false;
constinit pb::Lock odbLock;

/// A doubly linked list that runs through members of its owner and its nodes.
template <auto first, auto last, auto previous, auto next>
struct IntrusiveList {
    static void append(auto* owner, auto* node) {
        PB_ASSERT_AS(!(node->*previous) && !(node->*next), "!( node->*previous ) && !( node->*next )");
        node->*previous = owner->*last;
        (owner->*last ? owner->*last->*next : owner->*first) = node;
        owner->*last = node;
    }

    // A null neighbour means that the node is at that end, so the owner's pointer is moved
    // instead. Taking B out of A, B, C links A and C; taking out a sole node leaves both ends
    // null.
    static void remove(auto* owner, auto* node) {
        (node->*previous ? node->*previous->*next : owner->*first) = node->*next;
        (node->*next ? node->*next->*previous : owner->*last) = node->*previous;
        // Cleared because append() insists on null links when a sort is listed again.
        node->*previous = nullptr;
        node->*next = nullptr;
    }

    static void forEach(auto* owner, auto visit) {
        for (auto* node = owner->*first; node; node = node->*next) {
            visit(node);
        }
    }
};

using ObjectList = IntrusiveList<&PbSort::objectsFirst, &PbSort::objectsLast, &PbObj::odbPrevious, &PbObj::odbNext>;
using SortList = IntrusiveList<&PbModule::sortsFirst, &PbModule::sortsLast, &PbSort::sortsPrevious, &PbSort::sortsNext>;

/// Each is true if the sort's module has gained or lost a live sort by it.
bool countUp(PbSort* sort) {
    // The counts are atomic because they change without the lock while the database is off. A sort
    // without a module is counted, but the result is false.
    const bool isFirst = ++std::atomic_ref(sort->objects) == 1 && sort->module;
    if (isFirst) {
        ++std::atomic_ref(sort->module->sorts);
    }
    return isFirst;
}

bool countDown(PbSort* sort) {
    const bool wasLast = --std::atomic_ref(sort->objects) == 0 && sort->module;
    if (wasLast) {
        --std::atomic_ref(sort->module->sorts);
    }
    return wasLast;
}

/// Takes a reference unless the count has already reached zero.
bool tryRetain(PbObj* object) {
    std::atomic_ref retainCount(object->retainCount);
    int64_t count = retainCount;
    // A failed exchange reloads `count`, so the loop ends either with a reference taken or at
    // zero. Raising a zero would revive an object that another thread is about to free but has not
    // unlisted yet.
    while (count > 0 && !retainCount.compare_exchange_weak(count, count + 1)) {
    }
    return count > 0;
}

using Found = std::vector<Ref<PbObj>>;

void findObjects(PbSort* sort, Found& found) {
    ObjectList::forEach(sort, [&](PbObj* object) {
        if (tryRetain(object)) {
            found.push_back(Ref<PbObj>::adopt(object));
        }
    });
}

/// Only the search runs under the lock, which creating or freeing an object would take again.
Ref<PbVector> snapshot(auto search) {
    if (!odbEnabled) {
        return nullptr;
    }
    Found found;
    pb::LockGuard guard(&odbLock);
    search(found);
    guard.leave();

    Ref vector = pbVectorCreate();
    for (const Ref<PbObj>& object : found) {
        pbVectorAppendObj(vector.slot(), object);
    }
    return vector;
}

}  // namespace

bool pb___ObjOdbEnabled() {
    return odbEnabled;
}

// While the lock is held, the caller must not create or free objects, as both take the same lock.
void pb___ObjOdbLock() {
    PB_ASSERT(odbEnabled);
    pb___LockAcquire(&odbLock);
}

void pb___ObjOdbUnlock() {
    PB_ASSERT(odbEnabled);
    pb___LockRelease(&odbLock);
}

// Null while the database is off.
PB_NEW(PbVector) pbSortSnapshot(PbSort* sort) {
    PB_ASSERT(sort);
    return snapshot([sort](Found& found) { findObjects(sort, found); });
}

namespace pb {

Ref<PbVector> snapshotSorts(std::span<PbModule* const> modules) {
    return snapshot([modules](Found& found) {
        for (PbModule* module : modules) {
            SortList::forEach(module, [&](PbSort* sort) { found.emplace_back(obj(sort)); });
        }
    });
}

Ref<PbVector> snapshotObjects(std::span<PbModule* const> modules) {
    return snapshot([modules](Found& found) {
        for (PbModule* module : modules) {
            SortList::forEach(module, [&](PbSort* sort) { findObjects(sort, found); });
        }
    });
}

void odb::enable(bool on) {
    odbEnabled = on;
}

void odb::add(PbObj* object) {
    PbSort* sort = object->sort;
    if (!odbEnabled) {
        countUp(sort);
        return;
    }
    LockGuard guard(&odbLock);
    if (countUp(sort)) {
        SortList::append(sort->module, sort);
    }
    ObjectList::append(sort, object);
}

// Until countAsGone() the sort stays counted, so a sort whose last object is being freed still
// appears in snapshotSorts() although its object list is empty.
void odb::unlist(PbObj* object) {
    if (odbEnabled) {
        LockGuard guard(&odbLock);
        ObjectList::remove(object->sort, object);
    }
}

void odb::countAsGone(PbSort* sort) {
    if (!odbEnabled) {
        countDown(sort);
        return;
    }
    LockGuard guard(&odbLock);
    if (countDown(sort)) {
        SortList::remove(sort->module, sort);
    }
}

}  // namespace pb
