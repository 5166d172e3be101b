/*
 * Applies the same random edits to a priority map and to a sorted set of priority and member
 * pairs, and expects the two to agree. After an edit, the map is walked in order, compared with a
 * copy held from earlier and checked for its storage. The later tests settle single rules: where a
 * walk ends, which of two equal objects stays, and what happens to a map put into itself.
 */
#include <pb/pb_priority_map.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "containers.hpp"

namespace {

using namespace test;
using Entry = std::pair<int64_t, int64_t>;  ///< Priority and member.

/// A map and what it should hold.
struct Modelled {
    Ref<PbPriorityMap> map = pbPriorityMapCreate();
    std::set<Entry> model;

    /// Walks the map by index and by neighbour.
    bool agrees() const {
        int64_t index = 0;
        int64_t priority = 0;
        // A lookup that finds no member is expected to set the priority to 0, so the walk ends
        // with null and 0, also for an empty map. By then index has counted the model's entries,
        // which makes it the expected length.
        Ref member = pbPriorityMapLowest(map, &priority);
        for (const Entry& expected : model) {
            if (!member || Entry(priority, unbox(member)) != expected || pbPriorityMapIndexOf(map, member) != index++) {
                return false;
            }
            member = pbPriorityMapHigher(map, member, &priority);
        }
        return !member && priority == 0 && pbPriorityMapLength(map) == index;
    }

    void editRandomly(Dice& dice) {
        if (!model.empty() && dice.oneIn(6)) {
            const int64_t index = dice.upTo(std::ssize(model) - 1);
            pbPriorityMapDelAt(map.slot(), index);
            model.erase(std::next(model.begin(), index));
            return;
        }
        const int64_t member = dice.upTo(60);
        // A member has one priority at a time, so its old entry goes first: setting member 5 to
        // priority 1 turns (0,5) into (1,5). Deleting an absent member changes neither side.
        std::erase_if(model, [&](const Entry& entry) { return entry.second == member; });
        if (dice.oneIn(4)) {
            pbPriorityMapDel(map.slot(), box(member));
        } else {
            constexpr int64_t priorities[] = {PB_INT_MIN, -1, 0, 1, PB_INT_MAX};
            const int64_t priority = priorities[dice.upTo(4)];
            pbPriorityMapSet(map.slot(), priority, box(member));
            model.emplace(priority, member);
        }
    }
};

TEST(PriorityMap, RandomEditsAgreeWithAModel) {
    Dice dice;
    Modelled subject;
    Modelled held;
    for (int64_t step = 0; step < 2000; ++step) {
        subject.editRandomly(dice);
        ASSERT_TRUE(subject.agrees() && held.agrees()) << step;
        ASSERT_EQ(pbPriorityMapCompare(subject.map, held.map), orderOf(subject.model, held.model)) << step;
        // Each member has an entry in two orders.
        ASSERT_TRUE(countsItsStorage(subject.map.obj(), 2 * pbPriorityMapLength(subject.map), 16, 32)) << step;
        if (dice.oneIn(20)) {
            // Both now refer to one map, while the models are separate copies. Later edits through
            // subject's slot must leave held's map as it was.
            held = subject;
        }
    }
}

TEST(PriorityMap, WalksDownFromTheHighest) {
    Ref map = pbPriorityMapCreate();
    int64_t priority = -1;
    EXPECT_FALSE(Ref(pbPriorityMapHighest(map, &priority)));
    EXPECT_EQ(priority, 0);

    pbPriorityMapSet(map.slot(), 20, box(1));
    pbPriorityMapSet(map.slot(), 10, box(2));
    EXPECT_EQ(numbersIn(pbPriorityMapValuesVector(map)), (Numbers{2, 1}));
    EXPECT_EQ(unbox(pbPriorityMapHighest(map, nullptr)), 1);
    EXPECT_EQ(unbox(pbPriorityMapLower(map, box(1), &priority)), 2);
    EXPECT_EQ(priority, 10);
    EXPECT_FALSE(Ref(pbPriorityMapLower(map, box(2), nullptr)));
    EXPECT_FALSE(Ref(pbPriorityMapHigher(map, box(3), nullptr)));
}

TEST(PriorityMap, AnEqualObjectReplacesAMemberOnlyWithANewPriority) {
    const Ref first = box(1);
    const Ref second = box(1);
    Ref map = pbPriorityMapCreate();
    pbPriorityMapSet(map.slot(), 5, first);
    pbPriorityMapSet(map.slot(), 5, second);
    EXPECT_EQ(Ref(pbPriorityMapValueAt(map, 0)), first);
    pbPriorityMapSet(map.slot(), 7, second);
    EXPECT_EQ(Ref(pbPriorityMapValueAt(map, 0)), second);
}

TEST(PriorityMap, AsItsOwnMemberStandsForItsOldValue) {
    Ref map = pbPriorityMapCreate();
    // The map is both target and member of this call. The member has to keep the state from before
    // it, with length 0, or the map would hold itself.
    pbPriorityMapSet(map.slot(), 1, map.obj());
    EXPECT_EQ(pbPriorityMapLength(pb::as<PbPriorityMap>(pbPriorityMapValueAt(map, 0))), 0);
}

}  // namespace
