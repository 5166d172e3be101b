/*
 * Checks how boxed values compare and when a boxed pointer is freed.
 */
#include <pb/pb_boxed.h>

#include <gtest/gtest.h>

#include "containers.hpp"

namespace {

using namespace test;

int64_t order(const Ref<PbObj>& a, const Ref<PbObj>& b) {
    return pbObjCompare(a, b);
}

TEST(Boxed, ValuesCompareByValueAndTokensByIdentity) {
    EXPECT_EQ(order(box(PB_INT_MIN), box(PB_INT_MAX)), -1);
    EXPECT_EQ(order(pbBoxedBoolCreate(true), pbBoxedBoolCreate(false)), 1);
    // The two doubles differ in their last bits, so reals compare with some tolerance.
    EXPECT_EQ(order(pbBoxedRealCreate(0.1 + 0.2), pbBoxedRealCreate(0.3)), 0);
    EXPECT_EQ(order(pbBoxedNullCreate(), pbBoxedNullCreate()), 0);
    EXPECT_NE(order(pbBoxedUniqueCreate(), pbBoxedUniqueCreate()), 0);
}

TEST(Boxed, APointerIsFreedOnceWithTheLastReference) {
    int calls = 0;
    Ref boxed = pb___BoxedPointerCreate(&calls, [](void* counter) { ++*static_cast<int*>(counter); });
    // The pointer alone decides equality, not the function that frees it. The second box has none,
    // so its end leaves the counter at 0.
    EXPECT_EQ(order(boxed.obj(), pb___BoxedPointerCreate(&calls, nullptr)), 0);
    EXPECT_EQ(calls, 0);
    boxed = nullptr;
    EXPECT_EQ(calls, 1);
}

}  // namespace
