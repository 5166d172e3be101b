/*
 * Checks that reals are compared with a fixed tolerance and that conversion to an integer drops
 * the fraction and stops at the integer limits.
 */
#include <pb/pb_real.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Real, ToleranceIsAbsolute) {
    const struct {
        double a, b;
        int64_t order;
    } cases[] = {
        {1, 1 + 0x1p-52, 0},     {1, 1 + 0x1p-51, -1}, {1e-20, -1e-20, 0}, {1e20 + 16384, 1e20, 1},
        {INFINITY, INFINITY, 0}, {NAN, 0, 1},          {0, NAN, 1},        {NAN, NAN, 1},
    };
    // A difference of 2^-52 counts as equal and 2^-51 does not. NaN gives 1 on either side, even
    // against itself, so swapping the arguments does not negate the result.
    for (const auto& [a, b, order] : cases) {
        EXPECT_EQ(pbRealCompare(a, b), order) << a << ", " << b;
    }
}

TEST(Real, ConversionTruncatesAndSaturates) {
    const std::pair<double, int64_t> cases[] = {
        {-2.5, -2},
        {2.9, 2},
        {0x1p63 - 1024, PB_INT_MAX - 1023},
        {0x1p63, PB_INT_MAX},
        {-0x1p63, PB_INT_MIN},
        {-INFINITY, PB_INT_MIN},
        {NAN, PB_INT_MIN},
    };
    for (const auto& [real, integer] : cases) {
        EXPECT_EQ(pbRealToInt(real), integer) << real;
    }
    // The result is negative zero, which equals zero, so only the sign bit can show it.
    EXPECT_TRUE(std::signbit(pbRealTrunc(-0.5)));
}

}  // namespace
