/// Priority maps: copy-on-write sets of objects, each with a priority, in ascending order of priority and then of
/// `pbObjCompare`. Objects that compare equal are one member. Maps compare entry by entry, the shorter one first.
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbPriorityMap, pbPriorityMap);

PB_API PB_NEW(PbPriorityMap) pbPriorityMapCreate(void);
PB_API PB_NEW(PbPriorityMap) pbPriorityMapCreateFrom(PbPriorityMap* map);

PB_API int64_t pbPriorityMapLength(PbPriorityMap* map);
PB_API int64_t pbPriorityMapPriorityAt(PbPriorityMap* map, int64_t idx);
PB_API PB_NEW(PbObj) pbPriorityMapValueAt(PbPriorityMap* map, int64_t idx);
PB_API PB_NEW(PbVector) pbPriorityMapValuesVector(PbPriorityMap* map);
PB_API bool pbPriorityMapHas(PbPriorityMap* map, PbObj* obj);
/// -1 for an object that is no member.
PB_API int64_t pbPriorityMapIndexOf(PbPriorityMap* map, PbObj* obj);

// The first and the last member, and the ones right after and right before `obj`. Where there is none, the result is
// null and the priority 0. `priority` may be null.

PB_API PB_NEW(PbObj) pbPriorityMapLowest(PbPriorityMap* map, int64_t* priority);
PB_API PB_NEW(PbObj) pbPriorityMapHighest(PbPriorityMap* map, int64_t* priority);
PB_API PB_NEW(PbObj) pbPriorityMapHigher(PbPriorityMap* map, PbObj* obj, int64_t* priority);
PB_API PB_NEW(PbObj) pbPriorityMapLower(PbPriorityMap* map, PbObj* obj, int64_t* priority);

/// Adds or moves a member. `obj` takes the place of an equal member only if the priority changes.
PB_API void pbPriorityMapSet(PbPriorityMap** map, int64_t priority, PbObj* obj);
/// Does nothing for an object that is no member.
PB_API void pbPriorityMapDel(PbPriorityMap** map, PbObj* obj);
PB_API void pbPriorityMapDelAt(PbPriorityMap** map, int64_t idx);
PB_API void pbPriorityMapClear(PbPriorityMap** map);
