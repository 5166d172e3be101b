/// The object model: every value and every active thing is a reference-counted object of some sort.
#pragma once

#include <pb/pb_abort.h>

enum {
    PB___OBJ_TYPE_OBJECT = 0,  ///< On the heap; freed with its last reference.
    PB___OBJ_TYPE_SORT = 1,    ///< A static sort descriptor.
    PB___OBJ_TYPE_MODULE = 2,  ///< A static module object.
};

/// The first member of every object. It belongs to the base library.
struct PbObj {
    int64_t type;
    PbSort* sort;
    int64_t unique;
    int64_t retainCount;
    int64_t size;
    int64_t dbgAllocationSize;
    struct PbObjLogLine* logFirst;
    struct PbObjLogLine* logLast;
    PbObj* odbPrevious;
    PbObj* odbNext;
};

/// The header of an object in static data.
#define PB_STATIC_OBJ(objType) \
    { objType, NULL, -1, 1, 0, 0, NULL, NULL, NULL, NULL }

/// Destroys an object whose count has reached zero. Static objects stay.
PB_API void pb___ObjFree(PbObj* thisObj);

/// The atomic steps of which retaining and releasing consist. The first two give the new value.
PB_API int64_t pb___RetainCountIncrement(int64_t* retainCount);
PB_API int64_t pb___RetainCountDecrement(int64_t* retainCount);
PB_API int64_t pb___RetainCountValue(int64_t* retainCount);

#ifdef __cplusplus
#include <pb/cxx/ref.hpp>
#endif

/// A new object of `size` bytes, header included, with its fields zeroed.
PB_API PB_NEW(PbObj) pb___ObjCreate(int64_t size, PbSort* sort);
/// Makes an object of a block from `pbMemAlloc` whose header is zeroed and whose fields are already set.
PB_API PB_NEW(PbObj) pb___ObjAdopt(PbObj* block, int64_t size, PbSort* sort);

PB_API PB_NEW(PbObj) pbObjRetain(PbObj* obj);
PB_API void pbObjRelease(PbObj* obj);
PB_API PbSort* pbObjSort(PbObj* thisObj);

/// The total order of all objects, as -1, 0 or 1: by the sort's compare function where both have the same one.
PB_API int64_t pbObjCompare(PbObj* objA, PbObj* objB);
/// Orders by sort name, then by unique id, so that two distinct objects are never equal.
PB_API int64_t pbObjDefaultCompareFunc(PbObj* objA, PbObj* objB);

PB_API PB_NEW(PbString) pbObjToString(PbObj* thisObj);
/// The sort name and the unique id, as in "PB_MONITOR(1A)".
PB_API PB_NEW(PbString) pbObjDefaultToStringFunc(PbObj* thisObj);

/// A small number that no other live object has, assigned on first request; -1 for static objects.
PB_API int64_t pb___ObjUnique(PbObj* thisObj);

/// The bytes of the object's own block.
PB_API int64_t pb___ObjDbgObjectSize(PbObj* thisObj);
/// The bytes that the object owns outside its block, for statistics. Value classes set it whenever their storage
/// changes; the setters return the previous value.
PB_API int64_t pb___ObjDbgAllocationSize(PbObj* thisObj);
PB_API int64_t pb___ObjDbgSetAllocationSize(PbObj* thisObj, int64_t size);
PB_API int64_t pb___ObjDbgSetAllocationSizeN(PbObj* thisObj, int64_t count, int64_t size);

/// Whether PB_RUNTIME_FLAG_OBJECT_DATABASE lists the live objects. Their lock may be taken only then, and nothing that
/// creates or frees an object may run while it is held.
PB_API bool pb___ObjOdbEnabled(void);
PB_API void pb___ObjOdbLock(void);
PB_API void pb___ObjOdbUnlock(void);

/// Declares a class and its eight standard operations. `From` lets null through and aborts on another sort; `Obj`
/// and `From` return their argument, borrowed.
#define PB_DECLARE_CLASS(API, Type, prefix)              \
    typedef struct Type Type;                            \
    API PbSort* prefix##Sort(void);                      \
    API PB_NEW(Type) prefix##Retain(Type* obj);          \
    API void prefix##Release(Type* obj);                 \
    API PbObj* prefix##Obj(Type* obj);                   \
    API Type* prefix##From(PbObj* obj);                  \
    API PB_NEW(PbString) prefix##ToString(Type* obj);    \
    API int64_t prefix##Compare(Type* objA, Type* objB); \
    PB___DECLARE_CLASS_TRAITS(Type, prefix)              \
    API bool prefix##Equals(Type* objA, Type* objB)

#ifndef __cplusplus
#define PB___DECLARE_CLASS_TRAITS(Type, prefix)
#endif
