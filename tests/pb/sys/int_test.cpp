/*
 * Checks 64-bit arithmetic and bit operations against results obtained in another way. Arithmetic
 * is repeated in 128 bits for each pair of samples, and bit ranges are compared with a mask that
 * grows by single bits. Misuse must abort with the condition that failed.
 */
#include <pb/pb_int.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "support/abort.hpp"

namespace {

using Wide = __int128;

// The large values beside the limits lie around the square root of PB_INT_MAX: 3037000499 squared
// still fits, 3037000500 squared does not.
constexpr int64_t samples[] = {PB_INT_MIN, PB_INT_MIN + 1, -3037000500,    -7,        -4, -3, -2, -1, 0, 1, 2, 3, 5,
                               3037000499, 3037000500,     PB_INT_MAX - 1, PB_INT_MAX};

// The operation is to report success exactly when clamping changes nothing. PB_INT_MAX + 1 clamps
// to PB_INT_MAX, so it must report failure and saturate to that.
void expectResult(Wide exact, bool ok, int64_t saturated) {
    const Wide clamped = std::clamp<Wide>(exact, PB_INT_MIN, PB_INT_MAX);
    EXPECT_EQ(ok, clamped == exact);
    EXPECT_EQ(saturated, static_cast<int64_t>(clamped));
}

TEST(Int, ArithmeticAgreesWithWiderIntegers) {
    for (const int64_t a : samples) {
        for (const int64_t b : samples) {
            SCOPED_TRACE(testing::Message() << a << ", " << b);
            const Wide wide = a;
            expectResult(wide + b, pbIntAddOk(a, b), pbIntAddSaturating(a, b));
            expectResult(wide - b, pbIntSubOk(a, b), pbIntSubSaturating(a, b));
            expectResult(wide * b, pbIntMulOk(a, b), pbIntMulSaturating(a, b));
            // The wide division would be undefined for zero, which is checked separately below.
            // PB_INT_MIN / -1 is the quotient that does not fit.
            if (b != 0) {
                expectResult(wide / b, pbIntDivOk(a, b), pbIntDivSaturating(a, b));
            }
            // The shift rounds down, and the added one turns that into rounding up if either value
            // is negative: 1 and 2 give 1, -4 and -3 give -3.
            const bool halfGoesUp = a < 0 || b < 0;
            EXPECT_EQ(pbIntMid(a, b), static_cast<int64_t>((wide + b + halfGoesUp) >> 1));
        }
    }
    EXPECT_FALSE(pbIntDivOk(1, 0));
    EXPECT_EQ(pbIntAbsSaturating(PB_INT_MIN), PB_INT_MAX);
    EXPECT_EQ(pbIntAbs(PB_INT_MIN + 1), PB_INT_MAX);
    EXPECT_EQ(pbIntConstrain(9, 5, -5), 5);
}

TEST(Int, BitRangesAreTheirSingleBits) {
    int64_t lowest = 0;
    for (int64_t count = 0; count <= PB_INT_BITS; ++count) {
        SCOPED_TRACE(count);
        if (count > 0) {
            // After this the lowest count bits are set: for 3 the mask is 0b111, its highest bit
            // is 2 and the lowest bit of its complement is 3.
            lowest = pbIntBitSet(lowest, count - 1);
        }
        EXPECT_EQ(pbIntBitSetLowest(0, count), lowest);
        EXPECT_EQ(pbIntBitClearLowest(-1, count), ~lowest);
        EXPECT_EQ(pbIntBitSetHighest(0, PB_INT_BITS - count), ~lowest);
        EXPECT_EQ(pbIntBitClearHighest(-1, PB_INT_BITS - count), lowest);
        EXPECT_EQ(pbIntBitCount(lowest), count);
        EXPECT_EQ(pbIntBitHighest(lowest), count - 1);
        EXPECT_EQ(pbIntBitLowest(~lowest), count < PB_INT_BITS ? count : -1);
    }
    // Both ends belong to the range and may come in either order: 3 and 1 set bits 1 to 3.
    EXPECT_EQ(pbIntBitSetRange(0, 3, 1), 0b1110);
    EXPECT_EQ(pbIntBitClearRange(-1, 2, 63), 0b11);
}

TEST(Int, MisuseAborts) {
    EXPECT_ABORT(pbIntAbs(PB_INT_MIN), "pbIntMulOk( value, -1 )");
    EXPECT_ABORT(pbIntDivSaturating(1, 0), "");
    EXPECT_ABORT(pbIntBitSet(0, 64), "bit < PB_INT_BITS");
    EXPECT_ABORT(pbIntBitClearRange(0, 3, -1), "bit >= 0");
}

}  // namespace
