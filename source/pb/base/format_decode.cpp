/*
 * Reads integers, reals and booleans from the front of a text. Each call makes a fresh Reader,
 * whose view shrinks as white space, sign, base prefix and digits are taken. The reading methods
 * return an empty optional if they find no value, and finish turns that into the bool result and
 * the optional outputs. What follows the value is no error: the caller compares the consumed count
 * with the length.
 */
#include <pb/pb_format.h>

#include <pb/pb_int.h>
#include <pb/pb_real.h>
#include <pb/pb_unicode.h>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "base/format.hpp"

namespace {

bool isAsciiDigit(PbChar ch) {
    return ch >= '0' && ch <= '9';
}

/// Reads one value from the front of a text.
class Reader {
public:
    Reader(const PbChar* src, int64_t srcLength) : rest_(src, static_cast<size_t>(srcLength)), length_(srcLength) {
        PB_ASSERT(srcLength >= 0);
        PB_ASSERT(src || srcLength == 0);
    }

    std::optional<int64_t> readInt(int64_t base) {
        readLead(base);
        std::optional<int64_t> value;
        // The sign goes into each digit, so the lowest int64_t can be read without first forming
        // its positive counterpart, which does not fit.
        for (int64_t digit = 0; (digit = peekDigit()) >= 0; rest_.remove_prefix(1)) {
            int64_t next = 0;
            if (__builtin_mul_overflow(value.value_or(0), base_, &next) ||
                __builtin_add_overflow(next, sign_ * digit, &next)) {
                // Stops in front of the digit that would overflow and keeps the value so far.
                // "9223372036854775808" gives 922337203685477580 with the last 8 unread, which the
                // consumed count shows.
                break;
            }
            value = next;
        }
        return value;
    }

    std::optional<double> readReal(int64_t base) {
        readLead(base);
        return base_ == 10 ? readDecimalReal() : readRealDigitByDigit();
    }

    std::optional<bool> readBool(bool allowNumbers) {
        skipWhiteSpace();
        // Matches the front of the text only: "truest" gives true and leaves "st" unread.
        if (skipWord("true")) {
            return true;
        }
        if (skipWord("false")) {
            return false;
        }
        if (allowNumbers) {
            const std::u32string_view start = rest_;
            if (const std::optional number = readReal(-1)) {
                return !pbRealEquals(*number, 0);
            }
            // A failed number may already have taken a sign or a prefix. Going back makes "-x"
            // count as nothing consumed.
            rest_ = start;
        }
        return std::nullopt;
    }

    /// Hands the outcome of a read to the caller.
    template <class T>
    bool finish(std::optional<T> result, T* value, int64_t* consumed) {
        // Trailing white space counts as consumed, so " 12 x" reports 4. On failure the value is
        // set to zero or false, and the count covers what was skipped in the attempt.
        skipWhiteSpace();
        if (value) {
            *value = result.value_or(T{});
        }
        if (consumed) {
            *consumed = length_ - std::ssize(rest_);
        }
        return result.has_value();
    }

private:
    /// The nearest double to the digits, which digit-by-digit arithmetic misses by its rounding errors.
    std::optional<double> readDecimalReal() {
        std::string digits = sign_ < 0 ? "-" : "";
        // Without digits in front, a separator is required: ".5" becomes "0.5", while "x" is no
        // number. A separator alone reads as 0.
        if (appendDigits(digits) == 0) {
            if (!skipSeparator()) {
                return std::nullopt;
            }
            digits += "0.";
        } else if (skipSeparator()) {
            digits += '.';
        }
        // Has to be determined before the fraction is appended, as it asks whether the whole part
        // is zero.
        const bool belowOne = digits.find_first_not_of("-0.") == std::string::npos;
        appendDigits(digits);
        double value = 0;
        const std::from_chars_result result =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
        // from_chars leaves the value alone here and does not tell too large from too small. A
        // zero whole part means the number was tiny and becomes a signed zero; otherwise it
        // becomes a signed infinity.
        if (result.ec == std::errc::result_out_of_range) {
            value = std::copysign(belowOne ? 0.0 : std::numeric_limits<double>::infinity(), static_cast<double>(sign_));
        }
        return value;
    }

    /// Appends the digits in front as ASCII, and gives their number.
    size_t appendDigits(std::string& ascii) {
        const size_t before = ascii.size();
        for (int64_t digit = 0; (digit = peekDigit()) >= 0; rest_.remove_prefix(1)) {
            // Correct for digits up to 9, which holds because only the base 10 path calls this.
            ascii += static_cast<char>('0' + digit);
        }
        return ascii.size() - before;
    }

    // In base 16, "-f.8" first gives -15, then adds -8 times 1/16 for -15.5. The sign is applied
    // to each digit, so both parts move the same way.
    std::optional<double> readRealDigitByDigit() {
        const auto radix = static_cast<double>(base_);
        std::optional<double> value;
        for (int64_t digit = 0; (digit = peekDigit()) >= 0; rest_.remove_prefix(1)) {
            value = std::fma(value.value_or(0), radix, static_cast<double>(sign_ * digit));
        }
        if (!skipSeparator()) {
            return value;
        }
        double sum = value.value_or(0);
        double weight = 1;
        for (int64_t digit = 0; (digit = peekDigit()) >= 0; rest_.remove_prefix(1)) {
            weight /= radix;
            sum += static_cast<double>(sign_ * digit) * weight;
        }
        return sum;
    }

    /// Everything in front of the digits. The sign may stand on either side of a base prefix.
    void readLead(int64_t base) {
        PB_ASSERT_AS(base == -1 || (base >= 2 && base <= 36), "base == -1 || ( base >= 2 && base <= 36 )");
        skipWhiteSpace();
        const bool hasSign = readSign();
        // A given base turns prefixes off: "0x1F" in base 16 reads as 0 and stops at the x. With
        // -1 a prefix decides, and base 10 remains if there is none.
        if (base != -1) {
            base_ = base;
        } else if (readMnemonicPrefix() || readNumericPrefix()) {
            skipWhiteSpace();
            // Allows one sign in total. "-0x10" and "0x-10" both give -16, but "-0x-10" finds no
            // digits after the prefix and fails.
            if (!hasSign) {
                readSign();
            }
        }
    }

    bool readSign() {
        if (skip('-')) {
            sign_ = -1;
        } else if (!skip('+')) {
            return false;
        }
        skipWhiteSpace();
        return true;
    }

    bool readMnemonicPrefix() {
        for (const auto& [base, lower, upper] : pb::baseMnemonics) {
            if (at(0) == '0' && (at(1) == static_cast<PbChar>(lower) || at(1) == static_cast<PbChar>(upper))) {
                return acceptPrefix(base, 2);
            }
        }
        return false;
    }

    // Accepts one or two digits and a colon: "16:ff" gives 255. Nothing is taken before the whole
    // prefix has passed, so "99:1", whose base is above 36, reads as 99 and leaves ":1".
    bool readNumericPrefix() {
        int64_t base = 0;
        size_t digits = 0;
        for (; digits < 2 && isAsciiDigit(at(digits)); ++digits) {
            base = 10 * base + (at(digits) - '0');
        }
        return at(0) != '0' && at(digits) == ':' && base >= 2 && base <= 36 && acceptPrefix(base, digits + 1);
    }

    bool acceptPrefix(int64_t base, size_t length) {
        base_ = base;
        rest_.remove_prefix(length);
        return true;
    }

    // Past the end this gives a NUL, which is no digit, so the digit loops and prefix tests need
    // no length checks.
    PbChar at(size_t index) const { return index < rest_.size() ? rest_[index] : U'\0'; }
    // Depends on base_, so readLead has to run before any digit is read.
    int64_t peekDigit() const { return pbUnicodeBaseNDigitValue(at(0), base_); }

    bool skipSeparator() { return skip('.') || skip(','); }

    bool skip(PbChar ch) {
        const bool found = rest_.starts_with(ch);
        rest_.remove_prefix(found ? 1 : 0);
        return found;
    }

    /// The word is in lower case, and matches in either.
    bool skipWord(std::string_view word) {
        // Setting this bit turns 'T' into 't' and leaves 't' alone. As the words consist of small
        // letters, no other characters can match.
        const auto toLower = [](PbChar ch) { return ch | 0x20; };
        const auto widen = [](char letter) { return static_cast<PbChar>(letter); };
        const bool found = std::ranges::equal(rest_.substr(0, word.size()), word, {}, toLower, widen);
        rest_.remove_prefix(found ? word.size() : 0);
        return found;
    }

    void skipWhiteSpace() { rest_ = {std::ranges::find_if_not(rest_, pbUnicodeIsWhiteSpace), rest_.end()}; }

    std::u32string_view rest_;
    // The length at the start, from which finish works out how much was consumed.
    int64_t length_;
    int64_t base_ = 10;
    int64_t sign_ = 1;
};

const PbChar* startOfRange(PbString* src, int64_t srcOffset, int64_t srcLength) {
    PB_ASSERT(src);
    PB_ASSERT(srcOffset >= 0);
    PB_ASSERT(srcLength >= 0);
    // Checked before the sum below is formed, since a signed overflow there would be undefined.
    PB_ASSERT_AS(PB_INT_ADD_OK(srcOffset, srcLength), "PB_INT_ADD_OK( srcOffset, srcLength )");
    PB_ASSERT_AS(srcOffset + srcLength <= pbStringLength(src), "srcOffset + srcLength <= pbStringLength( src )");
    return pbStringBacking(src) + srcOffset;
}

}  // namespace

bool pbFormatTryDecodeIntChars(const PbChar* src, int64_t srcLength, int64_t base, int64_t* value, int64_t* consumed) {
    Reader reader(src, srcLength);
    // The read runs as an argument, and so before finish looks at what is left.
    return reader.finish(reader.readInt(base), value, consumed);
}

bool pbFormatTryDecodeRealChars(const PbChar* src, int64_t srcLength, int64_t base, double* value, int64_t* consumed) {
    Reader reader(src, srcLength);
    return reader.finish(reader.readReal(base), value, consumed);
}

bool pbFormatTryDecodeBoolChars(const PbChar* src, int64_t srcLength, bool allowNumbers, bool* value,
                                int64_t* consumed) {
    Reader reader(src, srcLength);
    return reader.finish(reader.readBool(allowNumbers), value, consumed);
}

bool pbFormatTryDecodeInt(PbString* src, int64_t srcOffset, int64_t srcLength, int64_t base, int64_t* value,
                          int64_t* consumed) {
    // The consumed count starts at srcOffset, not at the start of the string, so the next read
    // begins at srcOffset plus that count.
    return pbFormatTryDecodeIntChars(startOfRange(src, srcOffset, srcLength), srcLength, base, value, consumed);
}

bool pbFormatTryDecodeReal(PbString* src, int64_t srcOffset, int64_t srcLength, int64_t base, double* value,
                           int64_t* consumed) {
    return pbFormatTryDecodeRealChars(startOfRange(src, srcOffset, srcLength), srcLength, base, value, consumed);
}

// The range check in startOfRange comes first, so the reader cannot run past the string.
bool pbFormatTryDecodeBool(PbString* src, int64_t srcOffset, int64_t srcLength, bool allowNumbers, bool* value,
                           int64_t* consumed) {
    return pbFormatTryDecodeBoolChars(startOfRange(src, srcOffset, srcLength), srcLength, allowNumbers, value,
                                      consumed);
}
