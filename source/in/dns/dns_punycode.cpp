#include <in/in_dns_punycode.h>

#include <pb/pb_int.h>
#include <pb/cxx/string.hpp>

#include <algorithm>

// The names are those of RFC 3492.
namespace {

constexpr int64_t base = 36;
constexpr int64_t tMin = 1;
constexpr int64_t tMax = 26;
constexpr int64_t skew = 38;
constexpr int64_t damp = 700;
constexpr int64_t initialBias = 72;
constexpr char32_t initialN = 0x80;
constexpr char32_t lastCodePoint = 0x10FFFF;
constexpr char32_t delimiter = U'-';
constexpr std::u32string_view digits = U"abcdefghijklmnopqrstuvwxyz0123456789";

bool isBasic(char32_t codePoint) {
    return codePoint < initialN;
}

bool fits(std::u32string_view text, int64_t maxLength) {
    return maxLength == -1 || std::ssize(text) <= maxLength;
}

int64_t threshold(int64_t k, int64_t bias) {
    return std::clamp(k - bias, tMin, tMax);
}

int64_t adapt(int64_t delta, int64_t codePointCount, bool firstTime) {
    delta /= firstTime ? damp : 2;
    delta += delta / codePointCount;
    int64_t k = 0;
    for (; delta > (base - tMin) * tMax / 2; k += base) {
        delta /= base - tMin;
    }
    return k + (base - tMin + 1) * delta / (delta + skew);
}

void appendInteger(std::u32string& output, int64_t value, int64_t bias) {
    for (int64_t k = base;; k += base) {
        const int64_t t = threshold(k, bias);
        if (value < t) {
            output += digits[value];
            return;
        }
        output += digits[t + (value - t) % (base - t)];
        value = (value - t) / (base - t);
    }
}

std::optional<int64_t> takeDigit(std::u32string_view& input) {
    if (input.empty()) {
        return std::nullopt;
    }
    const char32_t digit = input.front();
    input.remove_prefix(1);
    const size_t value = digits.find(digit >= U'A' && digit <= U'Z' ? digit - U'A' + U'a' : digit);
    return value != digits.npos ? std::optional<int64_t>(value) : std::nullopt;
}

std::optional<int64_t> takeInteger(std::u32string_view& input, int64_t bias) {
    int64_t value = 0;
    for (int64_t k = base, weight = 1;; k += base) {
        const std::optional digit = takeDigit(input);
        if (!digit || !pbIntMulOk(*digit, weight) || !pbIntAddOk(value, *digit * weight)) {
            return std::nullopt;
        }
        value += *digit * weight;

        const int64_t t = threshold(k, bias);
        if (*digit < t) {
            return value;
        }
        if (!pbIntMulOk(weight, base - t)) {
            return std::nullopt;
        }
        weight *= base - t;
    }
}

char32_t lowestFrom(std::u32string_view text, char32_t floor) {
    char32_t lowest = lastCodePoint;
    for (const char32_t codePoint : text) {
        if (codePoint >= floor) {
            lowest = std::min(lowest, codePoint);
        }
    }
    return lowest;
}

}  // namespace

PB_NEW(PbString) inDnsPunycodeTryEncode(PbString* text, int64_t maxLength) {
    PB_ASSERT(text);
    PB_ASSERT(maxLength >= -1);

    const std::u32string_view input = pb::chars(text);
    std::u32string output;
    std::ranges::copy_if(input, std::back_inserter(output), isBasic);
    const int64_t basicCount = std::ssize(output);
    if (basicCount > 0) {
        output += delimiter;
    }

    // The delta stays below 2^21 times the length of the input, so no string that fits into memory overflows it.
    int64_t delta = 0;
    int64_t bias = initialBias;
    int64_t handled = basicCount;
    for (char32_t n = initialN; handled < std::ssize(input) && fits(output, maxLength); ++n, ++delta) {
        const char32_t next = lowestFrom(input, n);
        delta += (next - n) * (handled + 1);
        n = next;
        for (const char32_t codePoint : input) {
            if (codePoint < n) {
                ++delta;
            } else if (codePoint == n) {
                appendInteger(output, delta, bias);
                bias = adapt(delta, handled + 1, handled == basicCount);
                delta = 0;
                ++handled;
            }
        }
    }
    return fits(output, maxLength) ? pb::string(output) : nullptr;
}

PB_NEW(PbString) inDnsPunycodeTryDecode(PbString* text, int64_t maxLength) {
    PB_ASSERT(text);
    PB_ASSERT(maxLength >= -1);

    std::u32string_view input = pb::chars(text);
    std::u32string output;
    if (const size_t basicCount = input.rfind(delimiter); basicCount != input.npos && basicCount > 0) {
        output.append(input, 0, basicCount);
        input.remove_prefix(basicCount + 1);
    }
    if (!std::ranges::all_of(output, isBasic)) {
        return nullptr;
    }

    char32_t n = initialN;
    int64_t bias = initialBias;
    for (int64_t i = 0; !input.empty() && fits(output, maxLength); ++i) {
        const int64_t positions = std::ssize(output) + 1;
        const std::optional delta = takeInteger(input, bias);
        if (!delta || !pbIntAddOk(i, *delta) || (i + *delta) / positions > lastCodePoint - n) {
            return nullptr;
        }
        bias = adapt(*delta, positions, i == 0);
        i += *delta;
        n += static_cast<char32_t>(i / positions);
        i %= positions;
        output.insert(output.begin() + i, n);
    }
    return fits(output, maxLength) ? pb::string(output) : nullptr;
}
