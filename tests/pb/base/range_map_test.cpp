/*
 * Applies the same random edits to a range map and to an array with one cell for each of 120 keys.
 * The array is turned into the text that the map should print, with or without collapsing, and a
 * held copy must keep its text while the original changes. The other tests cover the extreme keys,
 * filling in key order, a map put into itself and a reversed range.
 */
#include <pb/pb_range_map.h>

#include <gtest/gtest.h>

#include <array>

#include "containers.hpp"
#include "support/abort.hpp"

namespace {

using namespace test;

/// A map and, for each key, its value and the change that set it.
struct Modelled {
    static constexpr int64_t keys = 120;

    struct Cell {
        // -1 stands for no value, as editRandomly() sets values from 0 to 2.
        int64_t value = -1;
        int64_t change = -1;
    };

    Ref<PbRangeMap> map = pbRangeMapCreate();
    std::array<Cell, keys> cells;

    // Cuts the keys into runs and prints those that have a value. Collapsed, a run is neighbouring
    // keys of equal value; otherwise it is neighbouring keys set by the same change. Setting [2,8]
    // and then [4,5] to 1 gives [2,8]=1 when collapsed, and [2,3]=1, [4,5]=1, [6,8]=1 when not.
    std::string expectedText(bool collapsed) const {
        const auto inOneRange = [&](Cell a, Cell b) { return collapsed ? a.value == b.value : a.change == b.change; };
        std::string text;
        for (int64_t first = 0, last = 0; first < keys; first = ++last) {
            while (last + 1 < keys && inOneRange(cells[first], cells[last + 1])) {
                ++last;
            }
            if (cells[first].value != -1) {
                text += (text.empty() ? "[" : ", [") + std::to_string(first) + "," + std::to_string(last) +
                        "]=" + std::to_string(cells[first].value);
            }
        }
        return "{" + text + "}";
    }

    void editRandomly(Dice& dice, int64_t change) {
        const int64_t first = dice.upTo(keys - 1);
        // A range usually spans up to 6 keys and now and then any number of them. Its end is cut
        // to key 119.
        const int64_t last = std::min(first + dice.upTo(dice.oneIn(20) ? keys : 5), keys - 1);
        const int64_t value = dice.upTo(3) - 1;
        if (value == -1) {
            pbRangeMapDelRangeKey(map.slot(), first, last);
        } else {
            pbRangeMapSetRangeKey(map.slot(), first, last, box(value));
        }
        std::fill(cells.begin() + first, cells.begin() + last + 1, Cell{value, change});
    }
};

TEST(RangeMap, RandomEditsAgreeWithAModel) {
    for (const bool autoCollapse : {false, true}) {
        Dice dice;
        Modelled subject;
        pbRangeMapSetAutoCollapse(subject.map.slot(), autoCollapse);
        Modelled held;
        for (int64_t step = 0; step < 1000; ++step) {
            subject.editRandomly(dice, step);
            ASSERT_EQ(textOf(subject.map.obj()), subject.expectedText(autoCollapse));
            ASSERT_EQ(textOf(held.map.obj()), held.expectedText(autoCollapse));
            ASSERT_TRUE(countsItsStorage(subject.map.obj(), pbRangeMapLength(subject.map), 24, 4)) << step;

            const int64_t key = dice.upTo(Modelled::keys - 1);
            const Ref value = pbRangeMapIntKey(subject.map, key);
            ASSERT_EQ(value ? unbox(value) : -1, subject.cells[key].value);
            if (dice.oneIn(20)) {
                held = subject;
                Ref collapsed = subject.map;
                // Turning collapsing on must merge the ranges that are already there, and in this
                // copy only: subject's text is checked again in the next step.
                pbRangeMapSetAutoCollapse(collapsed.slot(), true);
                ASSERT_EQ(textOf(collapsed.obj()), subject.expectedText(true));
            }
        }
    }
}

TEST(RangeMap, KeysReachBothExtremes) {
    const Ref first = box(1);
    Ref map = pbRangeMapCreateAutoCollapsing();
    pbRangeMapSetRangeKey(map.slot(), PB_INT_MIN, PB_INT_MAX, first);
    const Ref whole = map;
    pbRangeMapDelIntKey(map.slot(), PB_INT_MAX);
    EXPECT_FALSE(pbRangeMapHasIntKey(map, PB_INT_MAX));
    EXPECT_EQ(pbRangeMapCompare(map, whole), -1);

    pbRangeMapSetIntKey(map.slot(), PB_INT_MIN, first);
    // This 1 equals first and adjoins its range, so the two become one range, which keeps first as
    // its value.
    pbRangeMapSetIntKey(map.slot(), PB_INT_MAX, box(1));
    EXPECT_TRUE(pbRangeMapEquals(map, whole));
    EXPECT_EQ(Ref(pbRangeMapIntKey(map, PB_INT_MAX)), first);
}

TEST(RangeMap, FillingInOrderTakesLinearTime) {
    constexpr int64_t count = 300'000;  // Enough to time out, were it quadratic.
    const Ref<PbObj> values[] = {box(0), box(1)};
    Ref map = pbRangeMapCreateAutoCollapsing();
    for (int64_t key = 0; key < count; ++key) {
        // Neighbouring values differ, so nothing merges and the map grows to one range per key.
        pbRangeMapSetIntKey(map.slot(), key, values[key % 2]);
    }
    EXPECT_EQ(pbRangeMapLength(map), count);

    pbRangeMapClear(map.slot());
    EXPECT_FALSE(pbRangeMapAutoCollapse(map));
}

TEST(RangeMap, AsItsOwnValueStandsForItsOldValue) {
    Ref map = pbRangeMapCreate();
    pbRangeMapSetIntKey(map.slot(), 1, map.obj());
    EXPECT_EQ(textOf(map.obj()), "{[1,1]={}}");
    EXPECT_ABORT(pbRangeMapDelRangeKey(map.slot(), 2, 1), "endingKey >= startingKey");
}

}  // namespace
