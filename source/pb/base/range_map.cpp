/*
 * Maps whole ranges of integer keys to values. The ranges include both ends, do not overlap and
 * are sorted by key, so that a lookup is a binary search. Setting a range first clears its keys,
 * cutting or removing what was there, and then inserts the new range in the gap. If collapsing is
 * on, touching ranges with equal values are joined after the insertion. Functions that modify a
 * map unshare the caller's map before they write to it, or replace it.
 */
#include <pb/pb_range_map.h>

#include <pb/cxx/format.hpp>

#include "base/container.hpp"

struct PbRangeMap : pb::Object<PbRangeMap> {
    struct Range {
        int64_t first;
        int64_t last;
        Ref<PbObj> value;
    };

    bool autoCollapse;
    pb::Slots<Range, 4> ranges{pb::obj(this)};

    explicit PbRangeMap(bool autoCollapse) : autoCollapse(autoCollapse) {}
    PbRangeMap(const PbRangeMap& other)
        : Object(), autoCollapse(other.autoCollapse), ranges(pb::obj(this), other.ranges) {}

    /// The index of the range that covers the key, or else of the first one after it.
    int64_t firstReaching(int64_t key) const {
        // Works because ranges without overlap ascend in `last` as well as in `first`. The result
        // is the number of ranges if they all end before the key.
        return ranges.partitionPoint([&](const Range& range) { return range.last < key; });
    }

    /// Frees the keys, and returns the index at which a range of them belongs.
    int64_t vacate(int64_t first, int64_t last) {
        int64_t index = firstReaching(first);
        if (index < ranges.size() && ranges[index].first < first) {
            // A range that starts before `first` is split. Clearing 4 to 6 in [1,10] makes [1,3]
            // and [4,10], with the index moved to the second; [4,10] is then cut to [7,10],
            // nothing is erased, and 1 is returned.
            ranges.insert(index, {ranges[index].first, first - 1, ranges[index].value});
            ranges[++index].first = first;
        }
        const int64_t end = ranges.partitionPoint([&](const Range& range) { return range.last <= last; });
        if (end < ranges.size() && ranges[end].first <= last) {
            // Cannot overflow, as this range ends after `last`.
            ranges[end].first = last + 1;
        }
        ranges.erase(index, end - index);
        return index;
    }

    /// Joins what can be joined among the ranges from `begin` up to `end`, of which there is at least one.
    void collapse(int64_t begin, int64_t end) {
        int64_t kept = begin;
        for (int64_t next = begin + 1; next < end; ++next) {
            // The sum cannot overflow, since a range with larger keys follows. [1,2], [3,4] and
            // [6,7] with equal values become [1,4] and [6,7].
            if (ranges[kept].last + 1 == ranges[next].first && pb::equal(ranges[kept].value, ranges[next].value)) {
                ranges[kept].last = ranges[next].last;
            } else {
                ranges[++kept] = ranges[next];
            }
        }
        ranges.erase(kept + 1, end - kept - 1);
    }

    int64_t compare(const PbRangeMap& other) const {
        // Compares the ranges, not the mapping they amount to: [1,2] and [3,4] with one value
        // differ from [1,4] with the same value. The collapse setting plays no part.
        return pb::compareItems(ranges, other.ranges, [](const Range& a, const Range& b) {
            return pb::compareBy(a, b, &Range::first, &Range::last, &Range::value);
        });
    }

    PB_NEW(PbString) toString() const {
        return pb::listItems('{', ranges, '}', [](const Range& range) {
            return pb::format("[%i,%i]=%o", range.first, range.last, range.value);
        });
    }
};
PB_DEFINE_CLASS(PbRangeMap, pbRangeMap, PB_RANGE_MAP);

namespace {

void checkVariable(PbRangeMap** map) {
    PB_ASSERT(map);
    PB_ASSERT(*map);
}

const PbRangeMap::Range& rangeAt(PbRangeMap* map, int64_t idx) {
    PB_ASSERT(map);
    PB_ASSERT(idx >= 0);
    PB_ASSERT_AS(idx < map->ranges.size(), "idx < map->length");
    return map->ranges[idx];
}

}  // namespace

PB_NEW(PbRangeMap) pbRangeMapCreate() {
    return pb::make<PbRangeMap>(false);
}

PB_NEW(PbRangeMap) pbRangeMapCreateAutoCollapsing() {
    return pb::make<PbRangeMap>(true);
}

PB_NEW(PbRangeMap) pbRangeMapCreateFrom(PbRangeMap* src) {
    PB_ASSERT(src);
    return pb::copy(src);
}

bool pbRangeMapAutoCollapse(PbRangeMap* map) {
    PB_ASSERT(map);
    return map->autoCollapse;
}

void pbRangeMapSetAutoCollapse(PbRangeMap** map, bool autoCollapse) {
    checkVariable(map);
    if ((*map)->autoCollapse == autoCollapse) {
        return;
    }
    pb::unshare(map).autoCollapse = autoCollapse;
    if (autoCollapse) {
        // Ranges set earlier may not have been joined yet, and later insertions look only at their
        // neighbours.
        pbRangeMapCollapse(map);
    }
}

void pbRangeMapCollapse(PbRangeMap** map) {
    checkVariable(map);
    if (const int64_t length = (*map)->ranges.size(); length > 0) {
        pb::unshare(map).collapse(0, length);
    }
}

int64_t pbRangeMapLength(PbRangeMap* map) {
    PB_ASSERT(map);
    return map->ranges.size();
}

int64_t pbRangeMapStartingKeyAt(PbRangeMap* map, int64_t idx) {
    return rangeAt(map, idx).first;
}

int64_t pbRangeMapEndingKeyAt(PbRangeMap* map, int64_t idx) {
    return rangeAt(map, idx).last;
}

PB_NEW(PbObj) pbRangeMapObjAt(PbRangeMap* map, int64_t idx) {
    return rangeAt(map, idx).value;
}

PB_NEW(PbObj) pb___RangeMapObjAt(PbRangeMap* map, int64_t idx, int64_t* startingKey, int64_t* endingKey) {
    const PbRangeMap::Range& range = rangeAt(map, idx);
    if (startingKey) {
        *startingKey = range.first;
    }
    if (endingKey) {
        *endingKey = range.last;
    }
    return range.value;
}

int64_t pb___RangeMapFindKey(PbRangeMap* map, int64_t key) {
    PB_ASSERT(map);
    const int64_t index = map->firstReaching(key);
    // With [1,3] and [7,9], key 5 leads to the second range, which starts too late, so the result
    // is -1.
    return index < map->ranges.size() && map->ranges[index].first <= key ? index : -1;
}

PB_NEW(PbObj) pbRangeMapIntKey(PbRangeMap* map, int64_t key) {
    const int64_t index = pb___RangeMapFindKey(map, key);
    return index == -1 ? nullptr : map->ranges[index].value.get();
}

bool pbRangeMapHasIntKey(PbRangeMap* map, int64_t key) {
    return pb___RangeMapFindKey(map, key) != -1;
}

void pbRangeMapSetRangeKey(PbRangeMap** map, int64_t startingKey, int64_t endingKey, PbObj* value) {
    checkVariable(map);
    PB_ASSERT(endingKey >= startingKey);
    PB_ASSERT(value);
    // Built before the old ranges are cleared, since they may hold the last reference to `value`.
    PbRangeMap::Range range{startingKey, endingKey, value};
    PbRangeMap& own = pb::unshare(map);
    const int64_t index = own.vacate(startingKey, endingKey);
    own.ranges.insert(index, std::move(range));
    // Setting 4 to 6 between [1,3] and [7,9] with the same value inserts at index 1, and
    // collapse(0, 3) yields [1,9].
    if (own.autoCollapse) {
        // The map was collapsed before, so only the two neighbours can join.
        own.collapse(std::max<int64_t>(index - 1, 0), std::min(index + 2, own.ranges.size()));
    }
}

void pbRangeMapSetIntKey(PbRangeMap** map, int64_t key, PbObj* value) {
    pbRangeMapSetRangeKey(map, key, key, value);
}

void pbRangeMapDelRangeKey(PbRangeMap** map, int64_t startingKey, int64_t endingKey) {
    checkVariable(map);
    PB_ASSERT(endingKey >= startingKey);
    const auto& ranges = (*map)->ranges;
    // Keys wholly before or after the ranges cause no copy of a shared map. Nothing has to be
    // joined after a deletion, which can only open or widen gaps.
    if (!ranges.empty() && endingKey >= ranges[0].first && startingKey <= ranges[ranges.size() - 1].last) {
        pb::unshare(map).vacate(startingKey, endingKey);
    }
}

void pbRangeMapDelIntKey(PbRangeMap** map, int64_t key) {
    pbRangeMapDelRangeKey(map, key, key);
}

void pbRangeMapClear(PbRangeMap** map) {
    checkVariable(map);
    pb::assign(map, pbRangeMapCreate());
}
