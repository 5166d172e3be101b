/*
 * Edits vectors and compares them with plain numbers, texts or the message of an abort. An edit
 * goes through slot(), which lets the call put another vector in the holder's place, while other
 * holders of the old one must keep seeing its value. The random test checks this by applying each
 * edit to a Modelled pair, vector first and model second, and then comparing both the edited pair
 * and an older copy.
 */
#include <pb/pb_vector.h>

#include <pb/pb_mem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "containers.hpp"
#include "support/abort.hpp"

namespace {

using namespace test;

/// A vector and the numbers that it should hold.
struct Modelled {
    Ref<PbVector> vector = pbVectorCreate();
    Numbers model;

    int64_t length() const { return std::ssize(model); }

    void expectInserted(int64_t index, const Numbers& from, int64_t begin, int64_t end) {
        // The numbers must not be the model itself, because std::vector::insert takes no iterators
        // into its own container. insertRandomly therefore receives its numbers by value.
        model.insert(model.begin() + index, from.begin() + begin, from.begin() + end);
    }

    void expectErased(int64_t begin, int64_t end) { model.erase(model.begin() + begin, model.begin() + end); }

    /// The source is borrowed, so that it may be this vector, held by nobody else.
    void insertRandomly(Dice& dice, PbVector* source, Numbers from) {
        const int64_t size = std::ssize(from);
        const int64_t index = dice.upTo(length());
        const int64_t offset = dice.upTo(size);
        const int64_t count = dice.upTo(size - offset);
        switch (dice.upTo(5)) {
        case 0:
            pbVectorAppend(vector.slot(), source);
            // length() counts the model, which has not grown yet, so it is still the index at
            // which the vector appended.
            return expectInserted(length(), from, 0, size);
        case 1:
            pbVectorPrependLeading(vector.slot(), source, count);
            return expectInserted(0, from, 0, count);
        case 2:
            pbVectorInsertTrailing(vector.slot(), index, source, count);
            return expectInserted(index, from, size - count, size);
        case 3:
            pbVectorInsertInner(vector.slot(), index, source, offset, count);
            return expectInserted(index, from, offset, offset + count);
        case 4:
            // The pointer leads into the storage of the source, which may be the very storage that
            // this call changes.
            pbVectorInsertObjs(vector.slot(), index, pbVectorBacking(source) + offset, count);
            return expectInserted(index, from, offset, offset + count);
        default:
            pbVectorInsertOuter(vector.slot(), index, source, offset, count);
            // The tail goes in first and the head then lands before it at the same index. Of five
            // items with offset 1 and count 2, items 3 and 4 go in, then item 0, which gives 0, 3,
            // 4.
            expectInserted(index, from, offset + count, size);
            return expectInserted(index, from, 0, offset);
        }
    }

    void deleteRandomly(Dice& dice) {
        const int64_t offset = dice.upTo(length());
        const int64_t count = dice.upTo(length() - offset);
        switch (dice.upTo(2)) {
        case 0:
            pbVectorDelInner(vector.slot(), offset, count);
            return expectErased(offset, offset + count);
        case 1:
            pbVectorDelTrailing(vector.slot(), count);
            return expectErased(length() - count, length());
        default:
            pbVectorDelOuter(vector.slot(), offset, count);
            // The tail goes first, as erasing the head would shift the positions that offset and
            // count refer to.
            expectErased(offset + count, length());
            return expectErased(0, offset);
        }
    }

    void setRandomly(Dice& dice, int64_t value) {
        const int64_t index = dice.upTo(length() + 1) - 1;
        pbVectorSetIntAt(vector.slot(), index, value);
        // Setting just outside the vector makes it grow: with three items, index -1 prepends and
        // index 3 appends, while 0 to 2 replace.
        if (index == -1 || index == length()) {
            expectInserted(std::max<int64_t>(index, 0), {value}, 0, 1);
        } else {
            model[index] = value;
        }
    }
};

TEST(Vector, RandomEditsAgreeWithAModel) {
    Dice dice;
    Modelled subject;
    Modelled held;
    for (int64_t step = 0; step < 6000; ++step) {
        // A vector of more than 500 items can only shrink, which keeps the whole comparison after
        // each step affordable.
        if (subject.length() > 500 || dice.oneIn(4)) {
            subject.deleteRandomly(dice);
        } else if (dice.oneIn(2)) {
            subject.setRandomly(dice, step);
        } else {
            const Modelled& source = dice.oneIn(2) ? subject : held;
            subject.insertRandomly(dice, source.vector, source.model);
        }
        ASSERT_EQ(numbersIn(subject.vector), subject.model) << step;
        // The held vector is never edited itself, so a difference here means that an edit of the
        // subject wrote into shared storage.
        ASSERT_EQ(numbersIn(held.vector), held.model) << step;
        ASSERT_EQ(pbVectorCompare(subject.vector, held.vector), orderOf(subject.model, held.model)) << step;
        ASSERT_TRUE(countsItsStorage(subject.vector.obj(), subject.length(), sizeof(PbObj*), 64)) << step;
        if (dice.oneIn(10)) {
            held = subject;
        }
    }
}

TEST(Vector, GrowsAndShrinksAtBothEnds) {
    constexpr int64_t count = 1000;
    Ref vector = pbVectorCreate();
    for (int64_t value = 1; value <= count; ++value) {
        pbVectorPush(vector.slot(), box(value));
        // Shift adds at the front and unshift takes from there. The vector ends up as -1000 to -1
        // followed by 1 to 1000, so both ends give back their numbers from the largest down.
        pbVectorShift(vector.slot(), box(-value));
    }
    EXPECT_TRUE(countsItsStorage(vector.obj(), 2 * count, sizeof(PbObj*), 64));
    for (int64_t value = count; value > 0; --value) {
        ASSERT_EQ(unbox(pbVectorPop(vector.slot())), value);
        ASSERT_EQ(unbox(pbVectorUnshift(vector.slot())), -value);
    }
    EXPECT_ABORT(Ref(pbVectorPop(vector.slot())), "(*vec)->length");
    EXPECT_ABORT(Ref(pbVectorUnshift(vector.slot())), "pbVectorLength( *vec )");
}

TEST(Vector, DeletingDownToEmptyMovesFewerItemsThanItHeld) {
    constexpr int64_t count = 100'000;
    for (const auto take : {pbVectorPop, pbVectorUnshift}) {
        Ref vector = pbVectorCreate();
        for (int64_t value = 0; value < count; ++value) {
            pbVectorAppendInt(vector.slot(), value);
        }
        int64_t moved = 0;
        while (pbVectorLength(vector) > 0) {
            const int64_t blockBefore = pb___ObjDbgAllocationSize(vector.obj());
            const Ref taken = take(vector.slot());
            // A new block size means that the remaining items were moved. Halving the block each
            // time would move about 50,000, then 25,000 and so on, below 100,000 in all, whereas a
            // new block for each item taken would move some five billion.
            moved += pb___ObjDbgAllocationSize(vector.obj()) != blockBefore ? pbVectorLength(vector) : 0;
        }
        EXPECT_LT(moved, count);
    }
}

TEST(Vector, AsItsOwnElementStandsForItsOldValue) {
    Ref vector = vectorOf({1});
    // The element is the value from before the call, so <1> becomes <1, <1>>. Setting item 0 then
    // puts that whole value in place of the 1, and no vector ever contains itself.
    pbVectorAppendObj(vector.slot(), vector.obj());
    pbVectorSetObjAt(vector.slot(), 0, vector.obj());
    EXPECT_EQ(textOf(vector.obj()), "<<1, <1>>, <1>>");

    vector = vectorOf({2});
    // The array holds a bare pointer and no reference of its own, so the vector has to outlive its
    // replacement in the slot.
    PbObj* const itself[] = {vector.obj()};
    pbVectorPrependObjs(vector.slot(), itself, 1);
    EXPECT_EQ(textOf(vector.obj()), "<<2>, 2>");
}

TEST(Vector, TakesOverReferencesAndArrays) {
    auto** block = static_cast<PbObj**>(pbMemAllocN(1, sizeof(PbObj*)));
    // leak() gives up the reference without releasing it, and the vector becomes its owner.
    block[0] = box(1).leak();
    Ref vector = pbVectorCreateFromObjsUse(block, 1);
    // The same address shows that the block itself was taken over, which is why it comes from the
    // library's allocator.
    EXPECT_EQ(pbVectorBacking(vector), block);

    PbObj* const given[] = {box(2).leak(), box(3).leak()};
    pb___VectorPushNoRetain(vector.slot(), given, 1);
    pbVectorAppend(vector.slot(), Ref(pbVectorCreateFromObjsCopy(given + 1, 1)));
    EXPECT_EQ(numbersIn(vector), (Numbers{1, 2, 3}));
    EXPECT_EQ(numbersIn(pbVectorCreateFromOuter(vector, 1, 1)), (Numbers{1, 3}));
}

TEST(Vector, ReorderingLeavesOtherHoldersAlone) {
    Numbers ascending(100);
    std::iota(ascending.begin(), ascending.end(), 0);
    const Ref original = vectorOf(ascending);

    Ref vector = original;
    pbVectorShuffle(vector.slot());
    // A fair shuffle leaves 100 items in order once in 100! times, so this does not fail by
    // chance.
    EXPECT_NE(numbersIn(vector), ascending);
    pbVectorQsort(vector.slot());
    EXPECT_EQ(numbersIn(vector), ascending);

    // Shares the original again, so that reversing also starts from a vector with two holders.
    vector = original;
    pbVectorReverse(vector.slot());
    EXPECT_EQ(numbersIn(vector), Numbers(ascending.rbegin(), ascending.rend()));
    EXPECT_EQ(numbersIn(original), ascending);
}

TEST(Vector, StoresPlainValuesAndTexts) {
    Ref vector = pbVectorCreate();
    EXPECT_EQ(textOf(vector.obj()), "<>");
    pbVectorAppendStringCstr(vector.slot(), "", -1);
    pbVectorAppendBool(vector.slot(), true);
    pbVectorInsertReal(vector.slot(), 1, 2.5);
    pbVectorAppendNull(vector.slot());
    pbVectorAppendStringWcstr(vector.slot(), L"wide!", 4);
    // Index 5 is the length, so this appends. The argument is an explicit int64_t because variadic
    // arguments are not widened to what the format reads.
    pbVectorSetStringFormatCstrAt(vector.slot(), 5, "#%i", -1, int64_t{7});
    EXPECT_EQ(textOf(vector.obj()), "<, 2.500000, true, null, wide, #7>");
    EXPECT_EQ(pbVectorSortAt(vector, 2), pbBoxedBoolSort());
    EXPECT_FALSE(pbVectorContainsOnly(vector, pbStringSort()));

    pbVectorStringize(vector.slot());
    EXPECT_TRUE(pbVectorContainsOnly(vector, pbStringSort()));
    EXPECT_EQ(pbVectorIndexOfObj(vector, pb::string("null").obj(), true), 3);
    // With true an equal text is enough; with false only the same object counts, and this string
    // is a new one.
    EXPECT_FALSE(pbVectorHasObj(vector, pb::string("null").obj(), false));
}

TEST(Vector, ALoopRunsOverTheValueThatItBeganWith) {
    Ref vector = vectorOf({1, 2});
    // The loop sees 1 and then 2 and ends, though the vector grows to 1, 1, 2 and then 2, 1, 1, 2.
    for (PbObj* element : pb::elements(vector)) {
        pbVectorPrependObj(vector.slot(), element);
    }
    EXPECT_EQ(numbersIn(vector), (Numbers{2, 1, 1, 2}));
}

TEST(Vector, RangesOutsideItAbort) {
    Ref vector = vectorOf({1, 2});
    EXPECT_ABORT(pbVectorSortAt(vector, 2), "idx < vec->length");
    // Index 2 would still be a place to insert, at the end, though there is no item to read there.
    EXPECT_ABORT(pbVectorInsertNull(vector.slot(), 3), "idx <= (*vec)->length");
    EXPECT_ABORT(pbVectorDelInner(vector.slot(), 1, 2), "offset + count <= (*vec)->length");
    EXPECT_ABORT(pbVectorAppendTrailing(vector.slot(), vector, 3), "count <= src->length");
    // The sum is checked for overflow before it is compared with the length.
    EXPECT_ABORT(pbVectorAppendInner(vector.slot(), vector, PB_INT_MAX, 1), "PB_INT_ADD_OK( offset, count )");
}

}  // namespace
