/*
 * Checked and saturating arithmetic, ordering helpers and bit manipulation on int64_t. The
 * saturating operations compute only after the matching check has passed, since signed overflow is
 * undefined, and otherwise pick a limit from the operands' signs. The functions for ranges and for
 * the lowest or highest bits share the masks built here, and bitMask checks the bit positions.
 */
#include <pb/pb_int.h>

#include <pb/pb_abort.h>

#include <algorithm>
#include <bit>
#include <numeric>

namespace {

int64_t bitMask(int64_t bit) {
    PB_ASSERT(bit >= 0);
    PB_ASSERT(bit < PB_INT_BITS);
    return int64_t{1} << bit;
}

int64_t rangeMask(int64_t a, int64_t b) {
    pbIntSortPair(&a, &b);
    PB_ASSERT(b < PB_INT_MAX);
    const uint64_t lowest = bitMask(a);
    const uint64_t highest = bitMask(b);
    // The difference holds bits a to b - 1, and the OR adds bit b: for 1 and 3, 8 - 2 = 6 and 8 |
    // 6 = 14, binary 1110. Unsigned arithmetic keeps bit 63 from overflowing.
    return highest | (highest - lowest);
}

int64_t lowestMask(int64_t count) {
    PB_ASSERT(count >= 0);
    PB_ASSERT(count <= PB_INT_BITS);
    return count == 0 ? 0 : rangeMask(0, count - 1);
}

int64_t highestMask(int64_t count) {
    // Rotating the lowest bits right by their own number carries them to the top. A count of 64
    // turns full circle and leaves every bit set.
    return std::rotr<uint64_t>(lowestMask(count), static_cast<int>(count));
}

int64_t limit(bool negative) {
    return negative ? PB_INT_MIN : PB_INT_MAX;
}

}  // namespace

bool pbIntAddOk(int64_t a, int64_t b) {
    return PB_INT_ADD_OK(a, b);
}

bool pbIntSubOk(int64_t a, int64_t b) {
    return PB_INT_SUB_OK(a, b);
}

bool pbIntMulOk(int64_t a, int64_t b) {
    return PB_INT_MUL_OK(a, b);
}

bool pbIntDivOk(int64_t a, int64_t b) {
    return b != 0 && !(a == PB_INT_MIN && b == -1);
}

int64_t pbIntAddSaturating(int64_t a, int64_t b) {
    // Addition overflows only when both operands have the same sign, so the sign of b gives the
    // direction.
    return pbIntAddOk(a, b) ? a + b : limit(b < 0);
}

int64_t pbIntSubSaturating(int64_t a, int64_t b) {
    return pbIntSubOk(a, b) ? a - b : limit(b > 0);
}

int64_t pbIntMulSaturating(int64_t a, int64_t b) {
    return pbIntMulOk(a, b) ? a * b : limit((a < 0) != (b < 0));
}

int64_t pbIntDivSaturating(int64_t a, int64_t b) {
    PB_ASSERT_AS(b != 0, nullptr);
    // With zero ruled out, only PB_INT_MIN / -1 fails, its true result being PB_INT_MAX + 1.
    return pbIntDivOk(a, b) ? a / b : PB_INT_MAX;
}

int64_t pbIntAbsSaturating(int64_t value) {
    return value < 0 ? pbIntSubSaturating(0, value) : value;
}

int64_t pbIntAbs(int64_t value) {
    PB_ASSERT_AS(value != PB_INT_MIN, "pbIntMulOk( value, -1 )");
    return value < 0 ? -value : value;
}

int64_t pbIntMin(int64_t a, int64_t b) {
    return std::min(a, b);
}

int64_t pbIntMax(int64_t a, int64_t b) {
    return std::max(a, b);
}

int64_t pbIntConstrain(int64_t value, int64_t bound1, int64_t bound2) {
    pbIntSortPair(&bound1, &bound2);
    return std::clamp(value, bound1, bound2);
}

// Rounds up when the lower value is negative, otherwise down: -3 and 0 give -1, 0 and 3 give 1.
int64_t pbIntMid(int64_t a, int64_t b) {
    pbIntSortPair(&a, &b);
    // std::midpoint rounds towards its first argument.
    return a < 0 ? std::midpoint(b, a) : std::midpoint(a, b);
}

void pbIntExchange(int64_t* a, int64_t* b) {
    PB_ASSERT(a);
    PB_ASSERT(b);
    std::swap(*a, *b);
}

void pbIntSortPair(int64_t* a, int64_t* b) {
    PB_ASSERT(a);
    PB_ASSERT(b);
    if (*b < *a) {
        std::swap(*a, *b);
    }
}

bool pbIntBitIsSet(int64_t value, int64_t bit) {
    return value & bitMask(bit);
}

int64_t pbIntBitSet(int64_t value, int64_t bit) {
    return value | bitMask(bit);
}

int64_t pbIntBitClear(int64_t value, int64_t bit) {
    return value & ~bitMask(bit);
}

int64_t pbIntBitSetRange(int64_t value, int64_t bit1, int64_t bit2) {
    return value | rangeMask(bit1, bit2);
}

int64_t pbIntBitClearRange(int64_t value, int64_t bit1, int64_t bit2) {
    return value & ~rangeMask(bit1, bit2);
}

int64_t pbIntBitSetHighest(int64_t value, int64_t count) {
    return value | highestMask(count);
}

int64_t pbIntBitClearHighest(int64_t value, int64_t count) {
    return value & ~highestMask(count);
}

int64_t pbIntBitSetLowest(int64_t value, int64_t count) {
    return value | lowestMask(count);
}

int64_t pbIntBitClearLowest(int64_t value, int64_t count) {
    return value & ~lowestMask(count);
}

int64_t pbIntBitHighest(int64_t value) {
    // Zero has 64 leading zeros, so it gives -1 without a special case.
    return PB_INT_BITS - 1 - std::countl_zero<uint64_t>(value);
}

int64_t pbIntBitLowest(int64_t value) {
    return value == 0 ? -1 : std::countr_zero<uint64_t>(value);
}

int64_t pbIntBitCount(int64_t value) {
    return std::popcount<uint64_t>(value);
}
