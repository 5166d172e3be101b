/*
 * Implements a map that gives each member one integer priority and keeps the members sorted by it.
 * Two sorted arrays hold the same entries: finding a member goes through the one ordered by
 * member, which yields the priority needed to search the other. A change must therefore reach both
 * arrays. Functions that modify take the address of the caller's variable and unshare the map or
 * replace it, so other holders do not see the change.
 */
#include <pb/pb_priority_map.h>

#include <pb/pb_vector.h>

#include "base/container.hpp"

/// The same entries in two orders, so that both the sequence and a member's priority are a binary search away.
struct PbPriorityMap : pb::Object<PbPriorityMap> {
    struct Entry {
        int64_t priority;
        Ref<PbObj> member;

        // Equal priorities are ordered by member, so an entry has exactly one place, which a
        // binary search can find.
        static int64_t compare(const Entry& a, const Entry& b) {
            return pb::compareBy(a, b, &Entry::priority, &Entry::member);
        }
    };

    pb::Slots<Entry, 16> byPriority{pb::obj(this)};
    pb::Slots<Entry, 16> byMember{pb::obj(this)};

    PbPriorityMap() = default;
    PbPriorityMap(const PbPriorityMap& other)
        : Object(), byPriority(pb::obj(this), other.byPriority), byMember(pb::obj(this), other.byMember) {}

    // Counts the entries that come before this one, which is its index if it is present and its
    // insertion point if not.
    int64_t placeByPriority(const Entry& entry) const {
        return byPriority.partitionPoint([&](const Entry& other) { return Entry::compare(other, entry) < 0; });
    }

    int64_t placeByMember(PbObj* member) const {
        return byMember.partitionPoint([&](const Entry& other) { return pb::precedes(other.member, member); });
    }

    /// The member's index by priority, or -1.
    int64_t indexOf(PbObj* member) const {
        const int64_t place = placeByMember(member);
        const bool found = place < byMember.size() && pb::equal(byMember[place].member, member);
        // With a at 10, b at 20 and c at 20, where b precedes c, a search for c reads priority 20
        // from its entry and then finds two smaller entries, so the index is 2.
        return found ? placeByPriority(byMember[place]) : -1;
    }

    void add(const Entry& entry) {
        byPriority.insert(placeByPriority(entry), entry);
        byMember.insert(placeByMember(entry.member), entry);
    }

    void removeAt(int64_t index) {
        const int64_t place = placeByMember(byPriority[index].member);
        // Fails for a member whose order has changed while it was in the map.
        PB_ASSERT_AS(place < byMember.size() && byMember[place].member == byPriority[index].member, "idx != -1");
        byMember.erase(place);
        byPriority.erase(index);
    }

    int64_t compare(const PbPriorityMap& other) const {
        return pb::compareItems(byPriority, other.byPriority, Entry::compare);
    }
};
PB_DEFINE_CLASS(PbPriorityMap, pbPriorityMap, PB_PRIORITY_MAP);

namespace {

void checkVariable(PbPriorityMap** map) {
    PB_ASSERT(map);
    PB_ASSERT(*map);
}

void checkIndex(PbPriorityMap* map, int64_t idx) {
    PB_ASSERT(idx >= 0);
    PB_ASSERT_AS(idx < pbPriorityMapLength(map), "idx < pbPriorityMapLength( map )");
}

/// Null, with the priority 0, for an index outside the map.
PbObj* memberIfAny(PbPriorityMap* map, int64_t index, int64_t* priority) {
    // The length is asked for first, so that a null map is refused for a negative index too.
    const bool inside = index < pbPriorityMapLength(map) && index >= 0;
    if (priority) {
        *priority = inside ? map->byPriority[index].priority : 0;
    }
    return inside ? map->byPriority[index].member.get() : nullptr;
}

PbObj* neighbour(PbPriorityMap* map, PbObj* obj, int64_t step, int64_t* priority) {
    const int64_t index = pbPriorityMapIndexOf(map, obj);
    // An absent member must stay at -1, since adding a step of 1 would give 0, the lowest member.
    // A step past either end leads outside the map and gives null.
    return memberIfAny(map, index == -1 ? -1 : index + step, priority);
}

}  // namespace

PB_DEFINE_CREATE(PbPriorityMap, pbPriorityMapCreate, pbPriorityMapCreateFrom);

int64_t pbPriorityMapLength(PbPriorityMap* map) {
    PB_ASSERT(map);
    return map->byPriority.size();
}

int64_t pbPriorityMapPriorityAt(PbPriorityMap* map, int64_t idx) {
    checkIndex(map, idx);
    return map->byPriority[idx].priority;
}

PB_NEW(PbObj) pbPriorityMapValueAt(PbPriorityMap* map, int64_t idx) {
    checkIndex(map, idx);
    return map->byPriority[idx].member;
}

PB_NEW(PbVector) pbPriorityMapValuesVector(PbPriorityMap* map) {
    PB_ASSERT(map);
    Ref members = pbVectorCreate();
    for (const auto& entry : map->byPriority) {
        pbVectorAppendObj(members.slot(), entry.member);
    }
    return members;
}

bool pbPriorityMapHas(PbPriorityMap* map, PbObj* obj) {
    return pbPriorityMapIndexOf(map, obj) != -1;
}

int64_t pbPriorityMapIndexOf(PbPriorityMap* map, PbObj* obj) {
    PB_ASSERT(map);
    PB_ASSERT(obj);
    return map->indexOf(obj);
}

PB_NEW(PbObj) pbPriorityMapLowest(PbPriorityMap* map, int64_t* priority) {
    return memberIfAny(map, 0, priority);
}

PB_NEW(PbObj) pbPriorityMapHighest(PbPriorityMap* map, int64_t* priority) {
    return memberIfAny(map, pbPriorityMapLength(map) - 1, priority);
}

PB_NEW(PbObj) pbPriorityMapHigher(PbPriorityMap* map, PbObj* obj, int64_t* priority) {
    return neighbour(map, obj, 1, priority);
}

PB_NEW(PbObj) pbPriorityMapLower(PbPriorityMap* map, PbObj* obj, int64_t* priority) {
    return neighbour(map, obj, -1, priority);
}

void pbPriorityMapSet(PbPriorityMap** map, int64_t priority, PbObj* obj) {
    checkVariable(map);
    PB_ASSERT(obj);
    // Holds a reference of its own, because `obj` may be kept alive only by the map, and
    // removeAt() drops that reference.
    const PbPriorityMap::Entry entry{priority, obj};
    PbPriorityMap& own = pb::unshare(map);
    if (const int64_t index = own.indexOf(obj); index != -1) {
        // With an equal priority the map keeps the member it had, even if `obj` is a different
        // object that compares equal.
        if (pbPriorityMapPriorityAt(&own, index) == priority) {
            return;
        }
        own.removeAt(index);
    }
    own.add(entry);
}

void pbPriorityMapDel(PbPriorityMap** map, PbObj* obj) {
    checkVariable(map);
    // Looked up before unsharing, so that deleting an absent member copies nothing. The index
    // stays right in a copy, which has the same order.
    if (const int64_t index = pbPriorityMapIndexOf(*map, obj); index != -1) {
        pbPriorityMapDelAt(map, index);
    }
}

void pbPriorityMapDelAt(PbPriorityMap** map, int64_t idx) {
    checkVariable(map);
    checkIndex(*map, idx);
    pb::unshare(map).removeAt(idx);
}

void pbPriorityMapClear(PbPriorityMap** map) {
    checkVariable(map);
    // Puts a new, empty map into the variable; other holders keep the old one with its entries.
    pb::assign(map, pbPriorityMapCreate());
}
