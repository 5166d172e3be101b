/*
 * Appends truth values, text, whole numbers and reals to a PbString, padded to a minimum width. A
 * number first becomes a Digits object, whose count tells frameNumber how much room to take.
 * frameNumber writes sign, prefix and padding but leaves the slots it returns unwritten, so the
 * caller has to copy the digits into them straight away. For a real, the point and the fraction
 * follow the whole part within those same slots. The exported functions at the end fill a new
 * string through the encoders in namespace pb.
 */
#include <pb/pb_format.h>

#include <pb/pb_chars.h>
#include <pb/pb_int.h>
#include <pb/cxx/string.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "base/format.hpp"
#include "base/string.hpp"

namespace {

using Real = std::numeric_limits<double>;

/// Doubles below this hold every integer.
constexpr double exactLimit = 0x1p53;

PbChar digitChar(int64_t digit, int64_t flags) {
    const char* digits = flags & PB_FORMAT_FLAG_UPPERCASE ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                          : "0123456789abcdefghijklmnopqrstuvwxyz";
    return static_cast<PbChar>(digits[digit]);
}

void checkBase(int64_t base) {
    PB_ASSERT(base >= 2);
    PB_ASSERT(base <= 36);
}

/// The exact digits of a whole number, up to the largest double.
class Digits {
public:
    Digits(uint64_t magnitude, int64_t base) : base_(static_cast<uint64_t>(base)) {
        checkBase(base);
        // Runs at least once, so zero has one digit, 0, and count() is never 0.
        do {
            push(magnitude);
        } while (magnitude != 0);
    }

    /// Multiplies the number by a power of two.
    void shiftLeft(int bits) {
        // With 32 bits a step, every sum fits into 64: a digit is at most 35, and the carry left
        // after each division stays below 2^32.
        constexpr int step = 32;
        for (; bits > 0; bits -= step) {
            uint64_t carry = 0;
            for (size_t index = 0; index < count_; ++index) {
                // In base 10, shifting 12 by 3 turns the 2 into 16, which leaves 6 and carries 1;
                // the 1 becomes 8 + 1 = 9, so the result is 96.
                carry += uint64_t{digits_[index]} << std::min(bits, step);
                digits_[index] = static_cast<uint8_t>(carry % base_);
                carry /= base_;
            }
            while (carry != 0) {
                push(carry);
            }
        }
    }

    int64_t count() const { return static_cast<int64_t>(count_); }

    PbChar* copyTo(PbChar* slots, int64_t flags) const {
        for (size_t index = count_; index-- > 0;) {
            *slots++ = digitChar(digits_[index], flags);
        }
        return slots;
    }

private:
    /// Moves the lowest digit of `rest` to the top of the number.
    void push(uint64_t& rest) {
        digits_[count_++] = static_cast<uint8_t>(rest % base_);
        rest /= base_;
    }

    uint64_t base_;
    size_t count_ = 0;
    // The largest double needs 1024 digits in base 2, which is the size here. The array starts
    // uninitialised; only the first count_ entries hold a value.
    std::array<uint8_t, Real::max_exponent> digits_;  ///< The least significant first.
};

// NOSIGN drops the minus too, so -5 is written as 5. Zero counts as positive and can get a plus or
// a blank.
std::string_view sign(bool negative, int64_t flags) {
    if (flags & PB_FORMAT_FLAG_NOSIGN) {
        return "";
    }
    return negative ? "-" : flags & PB_FORMAT_FLAG_PLUSPOS ? "+" : flags & PB_FORMAT_FLAG_BLANKPOS ? " " : "";
}

std::string basePrefix(int64_t base, int64_t flags) {
    if (!(flags & (PB_FORMAT_FLAG_BASEMNEMONIC | PB_FORMAT_FLAG_BASENUMERIC)) ||
        (base == 10 && !(flags & PB_FORMAT_FLAG_BASEDECIMAL))) {
        return "";
    }
    if (flags & PB_FORMAT_FLAG_BASEMNEMONIC) {
        for (const pb::BaseMnemonic& mnemonic : pb::baseMnemonics) {
            if (mnemonic.base == base) {
                return {'0', flags & PB_FORMAT_FLAG_UPPERCASE ? mnemonic.upper : mnemonic.lower};
            }
        }
    }
    // Also reached with BASEMNEMONIC when the base has no mnemonic. Base 36 in this form gives 36:
    // as its prefix.
    return std::to_string(base) + ':';
}

/// Appends everything of a number but its digits, and returns the slots for those:
/// [spaces] [sign] [prefix] [zeros] digits [spaces]
PbChar* frameNumber(PbString& out, bool negative, int64_t digits, const pb::Layout& layout) {
    PB_ASSERT_AS(layout.minWidth >= 0, "minWidth >= 0");
    // Leaves at most one of LEFTALIGN and ZEROPAD and at most one sign flag, so the order of the
    // tests below settles no conflict.
    const int64_t flags = pbFormatFlagsNormalize(layout.flags);
    const std::string lead = basePrefix(layout.base, flags).insert(0, sign(negative, flags));
    PB_ASSERT_AS(PB_INT_ADD_OK(digits, std::ssize(lead)), "PB_INT_ADD_OK( digits + sign, radix )");
    const int64_t padding = std::max<int64_t>(layout.minWidth - digits - std::ssize(lead), 0);

    PbChar* slots = out.extend(std::ssize(lead) + digits + padding);
    // The zeros go between the lead and the digits: -42 with a width of 6 becomes -00042.
    if (flags & PB_FORMAT_FLAG_ZEROPAD) {
        return std::fill_n(std::ranges::copy(lead, slots).out, padding, U'0');
    }
    if (flags & PB_FORMAT_FLAG_LEFTALIGN) {
        slots = std::ranges::copy(lead, slots).out;
        std::fill_n(slots + digits, padding, U' ');
        return slots;
    }
    return std::ranges::copy(lead, std::fill_n(slots, padding, U' ')).out;
}

Digits wholeDigits(double magnitude, int64_t base) {
    // A double has 53 significant bits, so a large one is split without rounding into a whole
    // number of that size and a power of two: 2^60 gives a shift of 8 and 2^52, which shiftLeft
    // multiplies by 256 again. Below 2^53 the shift is 0 and the cast cuts off the fraction.
    const int shift = magnitude < exactLimit ? 0 : std::ilogb(magnitude) + 1 - Real::digits;
    Digits digits(static_cast<uint64_t>(std::ldexp(magnitude, -shift)), base);
    digits.shiftLeft(shift);
    return digits;
}

/// Each digit is what one more multiplication adds to the whole part. Its rounding is wanted: 0.3 gives a 3, although
/// the double is a little less. Once the products no longer hold every integer, there are only zeros left to write.
void writeFraction(PbChar* slots, double magnitude, int64_t precision, const pb::Layout& layout) {
    const auto base = static_cast<double>(layout.base);
    for (; precision > 0 && magnitude * base < exactLimit; --precision) {
        const double product = magnitude * base;
        // The magnitude keeps its whole part from round to round, so base times that part is taken
        // off again. For 2.5 in base 10 the product is 25, and 25 - 10 * 2 leaves 5.
        const double digit = std::fma(-base, std::trunc(magnitude), product);
        *slots++ = digitChar(static_cast<int64_t>(digit / base * base), layout.flags);
        magnitude = product;
    }
    // By now precision has counted down to the digits still missing, possibly none.
    std::fill_n(slots, precision, U'0');
}

}  // namespace

namespace pb {

// Pads with spaces even under ZEROPAD, and keeps a text longer than minWidth whole.
void encodeChars(PbString& out, std::u32string_view chars, const Layout& layout) {
    PB_ASSERT_AS(layout.minWidth >= 0, "minWidth >= 0");
    const int64_t padding = std::max<int64_t>(layout.minWidth - std::ssize(chars), 0);
    PbChar* const slots = out.extend(std::ssize(chars) + padding);
    if (layout.flags & PB_FORMAT_FLAG_LEFTALIGN) {
        std::fill_n(std::ranges::copy(chars, slots).out, padding, U' ');
    } else {
        std::ranges::copy(chars, std::fill_n(slots, padding, U' '));
    }
}

void encodeBool(PbString& out, bool value, const Layout& layout) {
    if (layout.flags & PB_FORMAT_FLAG_UPPERCASE) {
        encodeChars(out, value ? U"TRUE" : U"FALSE", layout);
    } else {
        encodeChars(out, value ? U"true" : U"false", layout);
    }
}

void encodeInt(PbString& out, int64_t value, const Layout& layout) {
    const auto bits = static_cast<uint64_t>(value);
    // Negating the unsigned bits also works for the smallest int64_t, whose magnitude 2^63 does
    // not fit the signed type.
    const Digits digits(value < 0 ? -bits : bits, layout.base);
    digits.copyTo(frameNumber(out, value < 0, digits.count(), layout), layout.flags);
}

void encodeReal(PbString& out, double value, int64_t precision, const Layout& layout) {
    PB_ASSERT(precision >= -1);
    // NAN and INF have no digits, but their base must be one all the same.
    checkBase(layout.base);
    if (!std::isfinite(value)) {
        encodeChars(out, std::isnan(value) ? U"NAN" : U"INF", layout);
        return;
    }
    if (precision == -1) {
        precision = 6;
    }
    const Digits whole = wholeDigits(std::abs(value), layout.base);
    PB_ASSERT_AS(PB_INT_ADD_OK(whole.count() + 1, precision), "PB_INT_ADD_OK( digits, precision )");
    // A precision of 0 leaves out the point as well. 3.25 with a precision of 2 takes 1 + 1 + 2 =
    // 4 slots.
    const int64_t length = whole.count() + (precision > 0 ? 1 + precision : 0);
    PbChar* const point = whole.copyTo(frameNumber(out, value < 0, length, layout), layout.flags);
    if (precision > 0) {
        *point = U'.';
        writeFraction(point + 1, std::abs(value), precision, layout);
    }
}

Ref<PbString> roundedRealText(double value) {
    PB_ASSERT(std::isfinite(value));
    constexpr int fractionalDigits = 6;
    // The largest double has 309 digits before the point; with a sign, the point and six decimals
    // that makes 317 of these 318 characters.
    char text[Real::max_exponent10 + fractionalDigits + 4];
    // Zero has no sign, as the encoder of reals writes it.
    const std::to_chars_result end = std::to_chars(std::begin(text), std::end(text), value == 0 ? 0.0 : value,
                                                   std::chars_format::fixed, fractionalDigits);
    PB_ASSERT_AS(end.ec == std::errc(), "end.ec == std::errc()");
    // std::to_chars writes no terminator, so end.ptr has to mark the end of the text.
    return pb::string(std::string_view(text, end.ptr));
}

}  // namespace pb

PB_NEW(PbString) pbFormatEncodeBool(bool value, int64_t minWidth, int64_t flags) {
    Ref out = pb::make<PbString>();
    pb::encodeBool(*out, value, {minWidth, flags});
    return out;
}

PB_NEW(PbString) pbFormatEncodeChars(const PbChar* src, int64_t srcLength, int64_t minWidth, int64_t flags) {
    // Null is accepted only for an empty text.
    PB_ASSERT(src || srcLength == 0);
    PB_ASSERT_AS(pbCharsAllOk(src, srcLength), "pbCharsAllOk( src, srcLength )");
    Ref out = pb::make<PbString>();
    pb::encodeChars(*out, {src, static_cast<size_t>(srcLength)}, {minWidth, flags});
    return out;
}

PB_NEW(PbString) pbFormatEncodeInt(int64_t value, int64_t base, int64_t minWidth, int64_t flags) {
    Ref out = pb::make<PbString>();
    pb::encodeInt(*out, value, {minWidth, flags, base});
    return out;
}

PB_NEW(PbString) pbFormatEncodeReal(double value, int64_t base, int64_t minWidth, int64_t precision, int64_t flags) {
    Ref out = pb::make<PbString>();
    pb::encodeReal(*out, value, precision, {minWidth, flags, base});
    return out;
}
