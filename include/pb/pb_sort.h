/// Sorts: the static descriptors of classes. C++ code gets its descriptors from <pb/cxx/object.hpp>.
#pragma once

#include <pb/pb_obj.h>

struct PbSort {
    PbObj obj;
    PbModule* module;  ///< The owner, which is not unloaded while objects of this sort live. May be null.
    const char* name;  ///< Upper case, and unique in the system.

    // Each function may be null.
    void (*freeFunc)(PbObj* obj);  ///< Releases what the object holds, but not its own block.
    int64_t (*compareFunc)(PbObj* objA, PbObj* objB);
    PB_NEW(PbString) (*toStringFunc)(PbObj* obj);

    // The base library's bookkeeping of live objects.
    int64_t objects;
    PbObj* objectsFirst;
    PbObj* objectsLast;
    PbSort* sortsPrevious;
    PbSort* sortsNext;
};

/// The initialiser of a sort descriptor.
#define PB_SORT_DESCRIPTOR(module, name, freeFunc, compareFunc, toStringFunc) \
    { PB_STATIC_OBJ(PB___OBJ_TYPE_SORT), module, name, freeFunc, compareFunc, toStringFunc, 0, NULL, NULL, NULL, NULL }

PB_DECLARE_CLASS(PB_API, PbSort, pbSort);

PB_API PB_NEW(PbString) pbSortName(PbSort* sort);
/// The owning module, or null.
PB_API PbModule* pbSortModule(PbSort* sort);
PB_API bool pbSortHasModule(PbSort* sort);
/// The number of live objects.
PB_API int64_t pbSortObjects(PbSort* sort);
/// The live objects in order of creation; null while the object database is off.
PB_API PB_NEW(PbVector) pbSortSnapshot(PbSort* sort);
