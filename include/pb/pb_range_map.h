/// Range maps: copy-on-write maps from disjoint ranges of integers, both ends included, to objects. An index is a
/// position in key order. To collapse is to join ranges that touch and hold equal objects, keeping the first object.
///
/// Maps compare range by range, the shorter one first, and read "{[1,3]=a, [7,7]=b}".
#pragma once

#include <pb/pb_obj.h>

PB_DECLARE_CLASS(PB_API, PbRangeMap, pbRangeMap);

PB_API PB_NEW(PbRangeMap) pbRangeMapCreate(void);
/// A map that collapses after every change.
PB_API PB_NEW(PbRangeMap) pbRangeMapCreateAutoCollapsing(void);
PB_API PB_NEW(PbRangeMap) pbRangeMapCreateFrom(PbRangeMap* src);

PB_API bool pbRangeMapAutoCollapse(PbRangeMap* map);
/// Turning it on collapses the map at once.
PB_API void pbRangeMapSetAutoCollapse(PbRangeMap** map, bool autoCollapse);
PB_API void pbRangeMapCollapse(PbRangeMap** map);

/// The number of ranges.
PB_API int64_t pbRangeMapLength(PbRangeMap* map);
PB_API int64_t pbRangeMapStartingKeyAt(PbRangeMap* map, int64_t idx);
PB_API int64_t pbRangeMapEndingKeyAt(PbRangeMap* map, int64_t idx);
PB_API PB_NEW(PbObj) pbRangeMapObjAt(PbRangeMap* map, int64_t idx);
/// Each of the two key results may be null.
PB_API PB_NEW(PbObj) pb___RangeMapObjAt(PbRangeMap* map, int64_t idx, int64_t* startingKey, int64_t* endingKey);

/// The index of the range that covers the key, or -1.
PB_API int64_t pb___RangeMapFindKey(PbRangeMap* map, int64_t key);
/// The object of the range that covers the key, or null.
PB_API PB_NEW(PbObj) pbRangeMapIntKey(PbRangeMap* map, int64_t key);
PB_API bool pbRangeMapHasIntKey(PbRangeMap* map, int64_t key);

// Ranges that are in the way are cut back, split or removed.

PB_API void pbRangeMapSetRangeKey(PbRangeMap** map, int64_t startingKey, int64_t endingKey, PbObj* value);
PB_API void pbRangeMapSetIntKey(PbRangeMap** map, int64_t key, PbObj* value);
PB_API void pbRangeMapDelRangeKey(PbRangeMap** map, int64_t startingKey, int64_t endingKey);
PB_API void pbRangeMapDelIntKey(PbRangeMap** map, int64_t key);
/// Also turns automatic collapsing off.
PB_API void pbRangeMapClear(PbRangeMap** map);
