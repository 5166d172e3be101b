#include <pb/pb_chars.h>

#include <pb/pb_abort.h>

#include <algorithm>
#include <bit>
#include <span>
#include <string>

#include "unicode/surrogates.hpp"

namespace {

constexpr PbChar replacementChar = 0xFFFD;

/// The destination of a conversion: counts every unit, and stores those that fit.
template <class Unit>
class Output {
public:
    Output(Unit* dest, int64_t destLength) : dest_(dest), capacity_(destLength) {
        PB_ASSERT(destLength >= 0);
        PB_ASSERT(destLength == 0 || dest);
    }

    void put(uint32_t unit) {
        if (count_ < capacity_) {
            dest_[count_] = static_cast<Unit>(unit);
        }
        ++count_;
    }

    int64_t finish(bool nulTerminate = false) {
        if (nulTerminate) {
            put(0);
        }
        return count_;
    }

private:
    Unit* dest_;
    int64_t capacity_;
    int64_t count_ = 0;
};

std::span<const PbChar> characters(const PbChar* src, int64_t srcLength) {
    PB_ASSERT(srcLength >= 0);
    PB_ASSERT(srcLength == 0 || src);
    return {src, static_cast<size_t>(srcLength)};
}

template <class Unit>
std::span<const Unit> externalText(const Unit* src, int64_t srcLength) {
    PB_ASSERT(srcLength >= -1);
    PB_ASSERT(srcLength == 0 || src);
    return {src, srcLength == -1 ? std::char_traits<Unit>::length(src) : static_cast<size_t>(srcLength)};
}

/// A conversion that makes one unit of each, and so can measure without reading.
template <class To, class From>
int64_t convertEach(To* dest, int64_t destLength, std::span<const From> src, bool nulTerminate, auto convert) {
    PB_ASSERT(destLength >= 0);
    PB_ASSERT(destLength == 0 || dest);
    const int64_t srcLength = std::ssize(src);
    PB_ASSERT(srcLength < PB_INT_MAX);
    std::transform(src.begin(), src.begin() + std::min(srcLength, destLength), dest, convert);
    if (nulTerminate && srcLength < destLength) {
        dest[srcLength] = 0;
    }
    return srcLength + nulTerminate;
}

bool isContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

void encodeMultibyte(Output<char>& out, PbChar ch) {
    const int continuations = ch < 0x800 ? 1 : ch < 0x10000 ? 2 : 3;
    out.put(0xFF80U >> continuations | ch >> 6 * continuations);
    for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6) {
        out.put(0x80 | (ch >> shift & 0x3F));
    }
}

/// Decodes what follows a byte beyond ASCII, and returns where the next character starts.
const char* decodeMultibyte(Output<PbChar>& out, uint8_t lead, const char* next, const char* end) {
    const int length = std::countl_one(lead);
    if (length == 1 || length > 4) {
        out.put(replacementChar);
        return std::find_if_not(next, end, isContinuation);
    }
    PbChar ch = lead & 0x7F >> length;
    for (int missing = length - 1; missing > 0; --missing) {
        if (next == end) {
            return end;
        }
        if (!isContinuation(*next)) {
            out.put(replacementChar);
            return next;
        }
        ch = ch << 6 | (*next++ & 0x3F);
    }
    if (PB_CHAR_OK(ch)) {
        out.put(ch);
    }
    return next;
}

}  // namespace

bool pbCharsAllOk(const PbChar* src, int64_t srcLength) {
    return std::ranges::all_of(characters(src, srcLength), [](PbChar ch) { return PB_CHAR_OK(ch); });
}

int64_t pbCharsSanitize(PbChar* dest, int64_t destLength, const PbChar* src, int64_t srcLength) {
    Output out(dest, destLength);
    PbChar previous = 0;
    for (const PbChar ch : characters(src, srcLength)) {
        if (pb::unicode::isLowSurrogate(ch)) {
            if (pb::unicode::isHighSurrogate(previous)) {
                out.put(pb::unicode::joinSurrogates(previous, ch));
            }
        } else if (!pb::unicode::isHighSurrogate(ch) && PB_CHAR_OK(ch)) {
            out.put(ch);
        }
        previous = ch;
    }
    return out.finish();
}

int64_t pbCharsConvertToAscii(char* dest, int64_t destLength, const PbChar* src, int64_t srcLength, bool nulTerminate) {
    return convertEach(dest, destLength, characters(src, srcLength), nulTerminate,
                       [](PbChar ch) { return ch < 0x80 ? static_cast<char>(ch) : '?'; });
}

int64_t pbCharsConvertFromAscii(PbChar* dest, int64_t destLength, const char* src, int64_t srcLength) {
    return convertEach(dest, destLength, externalText(src, srcLength), false,
                       [](uint8_t byte) { return byte < 0x80 ? PbChar{byte} : replacementChar; });
}

int64_t pbCharsConvertToUtf8(char* dest, int64_t destLength, const PbChar* src, int64_t srcLength, bool nulTerminate) {
    Output out(dest, destLength);
    for (const PbChar ch : characters(src, srcLength)) {
        if (ch < 0x80) [[likely]] {
            out.put(ch);
        } else {
            encodeMultibyte(out, PB_CHAR_OK(ch) ? ch : replacementChar);
        }
    }
    return out.finish(nulTerminate);
}

int64_t pbCharsConvertFromUtf8(PbChar* dest, int64_t destLength, const char* src, int64_t srcLength) {
    Output out(dest, destLength);
    const char* const end = src + externalText(src, srcLength).size();
    while (src != end) {
        const auto byte = static_cast<uint8_t>(*src++);
        if (byte < 0x80) [[likely]] {
            out.put(byte);
        } else {
            src = decodeMultibyte(out, byte, src, end);
        }
    }
    return out.finish();
}

int64_t pbCharsConvertToCstr(char* dest, int64_t destLength, const PbChar* src, int64_t srcLength, bool nulTerminate) {
    return pbCharsConvertToUtf8(dest, destLength, src, srcLength, nulTerminate);
}

int64_t pbCharsConvertFromCstr(PbChar* dest, int64_t destLength, const char* src, int64_t srcLength) {
    return pbCharsConvertFromUtf8(dest, destLength, src, srcLength);
}

int64_t pbCharsConvertToWcstr(wchar_t* dest, int64_t destLength, const PbChar* src, int64_t srcLength,
                              bool nulTerminate) {
    return convertEach(dest, destLength, characters(src, srcLength), nulTerminate, [](PbChar ch) {
        return static_cast<wchar_t>(ch != 0 && PB_CHAR_OK(ch) ? ch : replacementChar);
    });
}

int64_t pbCharsConvertFromWcstr(PbChar* dest, int64_t destLength, const wchar_t* src, int64_t srcLength) {
    return convertEach(dest, destLength, externalText(src, srcLength), false,
                       [](wchar_t unit) { return PB_CHAR_OK(unit) ? static_cast<PbChar>(unit) : replacementChar; });
}
