/*
 * Creates, counts, compares, prints and frees objects. Both creation paths meet in one helper that
 * fills in the header, registers the object as live and, if origins are recorded, logs the call
 * stack. Freeing undoes this in a fixed order around the sort's own free function. Comparison and
 * printing use the functions of the object's sort where it has them, and otherwise fall back on a
 * unique number that is assigned on first use. Reference counts and the assignment of unique
 * numbers are atomic, since threads may share an object.
 */
#include <pb/pb_obj.h>

#include <pb/pb_buffer.h>
#include <pb/pb_dict.h>
#include <pb/pb_int.h>
#include <pb/pb_obj_log.h>
#include <pb/pb_runtime.h>
#include <pb/pb_stack_trace.h>
#include <pb/pb_vector.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/object.hpp>

#include <atomic>

#include "base/obj_log.hpp"
#include "base/object_database.hpp"
#include "base/unique.hpp"
#include "runtime/components.hpp"
#include "sys/mem.hpp"

namespace {

constinit bool objOrigin = false;

/// Logging makes objects of these sorts itself.
bool servesTheLog(PbSort* sort) {
    // A call stack logged for one of these would create more of them, each needing a call stack in
    // turn, without end.
    return sort == pbStringSort() || sort == pbVectorSort() || sort == pbDictSort() || sort == pbBufferSort() ||
           sort == pbStackTraceSort();
}

/// Inlined, so that exactly one frame lies between the log and the code that asked for the object.
[[gnu::always_inline]] inline Ref<PbObj> bringToLife(PbObj* block, int64_t size, PbSort* sort) {
    PB_ASSERT(sort);
    // The header has to be complete before add(): from then on a snapshot in another thread can
    // find the object and retain it, and the list insists on null links.
    block->type = PB___OBJ_TYPE_OBJECT;
    block->sort = sort;
    block->unique = PB___UNIQUE_INVALID;
    block->retainCount = 1;
    block->size = size;
    block->logFirst = nullptr;
    block->logLast = nullptr;
    block->odbPrevious = nullptr;
    block->odbNext = nullptr;
    pb::odb::add(block);
    if (objOrigin && !servesTheLog(sort)) {
        pb___ObjLogAppendCallStack(block, 1, PB_INT_MAX);
    }
    return Ref<PbObj>::adopt(block);
}

}  // namespace

void pb___ObjStartup() {
    pb::odb::enable(pbRuntimeFlags() & PB_RUNTIME_FLAG_OBJECT_DATABASE);
    objOrigin = pbRuntimeFlags() & PB_RUNTIME_FLAG_OBJECT_ORIGIN;
}

void pb___ObjShutdown() {
    pb::odb::enable(false);
    objOrigin = false;
}

PB_NEW(PbObj) pb___ObjCreate(int64_t size, PbSort* sort) {
    PB_ASSERT_AS(size >= int64_t{sizeof(PbObj)}, "size >= int64_t{sizeof( PbObj )}");
    return bringToLife(static_cast<PbObj*>(pbMemSet(pbMemAlloc(size), 0, size)), size, sort);
}

PB_NEW(PbObj) pb___ObjAdopt(PbObj* block, int64_t size, PbSort* sort) {
    PB_ASSERT(block);
    // A reference taken during construction would be lost, since the count is set to 1 afterwards.
    PB_ASSERT_WITH_MESSAGE(block->retainCount == 0, "an object was retained by its own constructor", nullptr);
    return bringToLife(block, size, sort);
}

void pb___ObjFree(PbObj* thisObj) {
    PB_ASSERT(thisObj);
    if (thisObj->type != PB___OBJ_TYPE_OBJECT) {
        return;
    }
    PB_ASSERT_AS(std::atomic_ref(thisObj->retainCount) == 0,
                 "thisObj->type != PB___OBJ_TYPE_OBJECT || PB___RETAIN_COUNT_VALUE( thisObj->retainCount ) == 0");
    PbSort* sort = thisObj->sort;
    PB_ASSERT(sort);
    pb::odb::unlist(thisObj);
    if (sort->freeFunc) {
        sort->freeFunc(thisObj);
    }
    // The log and the unique number go after the free function, which may still append to the one
    // or cause the other to be assigned.
    if (thisObj->logFirst) {
        pb::freeLog(thisObj);
    }
    if (thisObj->unique != PB___UNIQUE_INVALID) {
        pb___UniquePut(thisObj->unique);
    }
    pb::odb::countAsGone(sort);
    pb___MemFreeOfSize(thisObj, thisObj->size);
}

int64_t pb___RetainCountIncrement(int64_t* retainCount) {
    PB_ASSERT(retainCount);
    return ++std::atomic_ref(*retainCount);
}

int64_t pb___RetainCountDecrement(int64_t* retainCount) {
    PB_ASSERT(retainCount);
    return --std::atomic_ref(*retainCount);
}

int64_t pb___RetainCountValue(int64_t* retainCount) {
    PB_ASSERT(retainCount);
    return std::atomic_ref(*retainCount);
}

PB_NEW(PbObj) pbObjRetain(PbObj* obj) {
    PB_ASSERT(obj);
    return obj;
}

void pbObjRelease(PbObj* obj) {
    PB_ASSERT(obj);
    pb::detail::release(obj);
}

PbSort* pbObjSort(PbObj* thisObj) {
    PB_ASSERT(thisObj);
    // Only ordinary objects have their sort read from the field; sorts and modules are recognised
    // by their type.
    switch (thisObj->type) {
    case PB___OBJ_TYPE_SORT:
        return pbSortSort();
    case PB___OBJ_TYPE_MODULE:
        return pbModuleSort();
    default:
        return thisObj->sort;
    }
}

int64_t pbObjCompare(PbObj* objA, PbObj* objB) {
    PB_ASSERT(objA);
    PB_ASSERT(objB);
    if (objA == objB) {
        return 0;
    }
    PbSort* sort = pbObjSort(objA);
    if (sort == pbObjSort(objB) && sort->compareFunc) {
        return sort->compareFunc(objA, objB);
    }
    return pbObjDefaultCompareFunc(objA, objB);
}

int64_t pbObjDefaultCompareFunc(PbObj* objA, PbObj* objB) {
    PB_ASSERT(objA);
    PB_ASSERT(objB);
    if (const int64_t order = pbSortCompare(pbObjSort(objA), pbObjSort(objB))) {
        return order;
    }
    // Fetched in a statement of its own, because the call may assign a number and the evaluation
    // order of arguments is not fixed. If neither object has a number yet, objA asks first.
    const int64_t uniqueA = pb___ObjUnique(objA);
    return pb::compare(uniqueA, pb___ObjUnique(objB));
}

PB_NEW(PbString) pbObjToString(PbObj* thisObj) {
    const auto toString = pbObjSort(thisObj)->toStringFunc;
    Ref result = toString ? toString(thisObj) : pbObjDefaultToStringFunc(thisObj);
    PB_ASSERT(result);
    return result;
}

PB_NEW(PbString) pbObjDefaultToStringFunc(PbObj* thisObj) {
    const Ref name = pbSortName(pbObjSort(thisObj));
    return pb::format("%s(%^!16i)", name, pb___ObjUnique(thisObj));
}

int64_t pb___ObjUnique(PbObj* thisObj) {
    PB_ASSERT(thisObj);
    if (thisObj->type != PB___OBJ_TYPE_OBJECT) {
        return PB___UNIQUE_INVALID;
    }
    PB_ASSERT(thisObj->sort);
    std::atomic_ref unique(thisObj->unique);
    int64_t installed = unique;
    if (installed != PB___UNIQUE_INVALID) {
        return installed;
    }
    const int64_t fresh = pb___UniqueGet();
    // If another thread was faster, the exchange fails and puts that thread's number into
    // `installed`. With 7 installed there and 8 fetched here, 8 is handed back and both threads
    // return 7.
    if (unique.compare_exchange_strong(installed, fresh)) {
        return fresh;
    }
    pb___UniquePut(fresh);
    return installed;
}

int64_t pb___ObjDbgObjectSize(PbObj* thisObj) {
    PB_ASSERT(thisObj);
    return thisObj->size;
}

int64_t pb___ObjDbgAllocationSize(PbObj* thisObj) {
    PB_ASSERT(thisObj);
    return std::atomic_ref(thisObj->dbgAllocationSize);
}

int64_t pb___ObjDbgSetAllocationSize(PbObj* thisObj, int64_t size) {
    int64_t old = pb___ObjDbgAllocationSize(thisObj);
    PB_ASSERT(size >= 0);
    // A size that another thread changed since it was read fails the assertion below; there is no
    // second try.
    const bool replaced = std::atomic_ref(thisObj->dbgAllocationSize).compare_exchange_strong(old, size);
    PB_ASSERT_AS(replaced, "old == PB___ATOMIC_INT_COMPARE_EXCHANGE( &thisObj->dbgAllocationSize, old, size )");
    return old;
}

int64_t pb___ObjDbgSetAllocationSizeN(PbObj* thisObj, int64_t count, int64_t size) {
    PB_ASSERT(count >= 0);
    PB_ASSERT(size >= 0);
    // Checked before the product is formed, since signed overflow is undefined.
    PB_ASSERT_AS(PB_INT_MUL_OK(count, size), "PB_INT_MUL_OK( count, size )");
    return pb___ObjDbgSetAllocationSize(thisObj, count * size);
}
