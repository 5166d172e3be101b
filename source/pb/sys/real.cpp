/*
 * Classifies, compares and converts doubles, with equality taken within a fixed tolerance that the
 * ordering functions share.
 */
#include <pb/pb_real.h>

#include <cmath>
#include <limits>

bool pbRealIsNan(double value) {
    return std::isnan(value);
}

bool pbRealIsFinite(double value) {
    return std::isfinite(value);
}

bool pbRealOk(double value) {
    return std::isfinite(value);
}

bool pbRealEquals(double a, double b) {
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    return b - epsilon <= a && a <= b + epsilon;
}

bool pbRealEqualsInt(double a, int64_t b) {
    return pbRealEquals(a, static_cast<double>(b));
}

int64_t pbRealCompare(double a, double b) {
    return pbRealEquals(a, b) ? 0 : a < b ? -1 : 1;
}

int64_t pbRealCompareInt(double a, int64_t b) {
    return pbRealCompare(a, static_cast<double>(b));
}

double pbRealTrunc(double value) {
    return std::trunc(value);
}

int64_t pbRealToInt(double value) {
    // NaN needs its own test, as it fails both comparisons and would end as PB_INT_MAX. The cast
    // is undefined outside the range, and both bounds are exact as doubles.
    if (std::isnan(value) || value < -0x1p63) {
        return PB_INT_MIN;
    }
    return value < 0x1p63 ? static_cast<int64_t>(value) : PB_INT_MAX;
}
