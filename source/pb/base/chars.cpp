#include <pb/pb_chars.h>

#include <pb/pb_abort.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <numeric>
#include <span>
#include <string>

#include "unicode/surrogates.hpp"
#include "unicode/utf8_sequences.hpp"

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

    /// Copies whole blocks of ASCII for as long as they come and fit, and returns where they end.
    const char* putAsciiBlocks(const char* src, const char* end) {
        constexpr int64_t blockLength = 16;
        for (; end - src >= blockLength && capacity_ - count_ >= blockLength; src += blockLength) {
            std::array<uint8_t, blockLength> block;
            std::memcpy(block.data(), src, sizeof block);
            if (std::reduce(block.begin(), block.end(), 0U, std::bit_or()) >= 0x80) {
                break;
            }
            std::copy(block.begin(), block.end(), dest_ + count_);
            count_ += blockLength;
        }
        return src;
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

/// Writes U+FFFD for what is no character: a value beyond U+10FFFF, and a surrogate, which no UTF-8 holds.
void encodeUtf8(Output<char>& out, PbChar ch) {
    if (ch < 0x80) [[likely]] {
        out.put(ch);
        return;
    }
    if (!PB_CHAR_OK(ch) || pb::unicode::isSurrogate(ch)) {
        ch = replacementChar;
    }
    const auto continuation = [ch](int shift) { return 0x80 | (ch >> shift & 0x3F); };
    if (ch < 0x800) {
        out.put(0xC0 | ch >> 6);
    } else if (ch < 0x10000) {
        out.put(0xE0 | ch >> 12);
        out.put(continuation(6));
    } else {
        out.put(0xF0 | ch >> 18);
        out.put(continuation(12));
        out.put(continuation(6));
    }
    out.put(continuation(0));
}

/// Replaces a lead byte that starts no character, and what belongs to it: each continuation byte of the sequence that
/// it names is one more invalid character; behind a byte that names none, the run of continuation bytes is part of it.
const char* skipInvalidSequence(Output<PbChar>& out, uint8_t lead, const char* next, const char* end) {
    out.put(replacementChar);
    const int length = pb::unicode::utf8NamedLength(lead);
    if (length == 0) {
        return std::find_if_not(next, end, isContinuation);
    }
    for (int part = 1; part < length && next != end && isContinuation(*next); ++part, ++next) {
        out.put(replacementChar);
    }
    return next;
}

/// Decodes what follows a byte beyond ASCII, and returns where the next character starts.
const char* decodeMultibyte(Output<PbChar>& out, uint8_t lead, const char* next, const char* end) {
    using pb::unicode::utf8TakesSecond;
    const auto byteAt = [next](int index) { return static_cast<uint8_t>(next[index]); };
    if (lead >= 0xC2 && lead < 0xE0 && next != end && isContinuation(next[0])) {
        out.put((lead & 0x1F) << 6 | (next[0] & 0x3F));
        return next + 1;
    }
    if (lead >> 4 == 0b1110 && end - next >= 2 && isContinuation(next[0]) && isContinuation(next[1]) &&
        utf8TakesSecond(lead, byteAt(0))) {
        out.put((lead & 0x0F) << 12 | (next[0] & 0x3F) << 6 | (next[1] & 0x3F));
        return next + 2;
    }
    // The common lengths were taken above for speed; what follows handles any sequence.
    const int length = pb::unicode::utf8SequenceLength(lead);
    if (length == 0 || (next != end && isContinuation(next[0]) && !utf8TakesSecond(lead, byteAt(0)))) {
        return skipInvalidSequence(out, lead, next, end);
    }
    PbChar ch = lead & 0x7F >> length;
    for (int missing = length - 1; missing > 0; --missing) {
        // A sequence that the end cuts short is as broken as one that another byte cuts: two byte names that differ
        // only there must not read as one.
        if (next == end) {
            out.put(replacementChar);
            return end;
        }
        if (!isContinuation(*next)) {
            out.put(replacementChar);
            return next;
        }
        ch = ch << 6 | (*next++ & 0x3F);
    }
    out.put(ch);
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
        encodeUtf8(out, ch);
    }
    return out.finish(nulTerminate);
}

int64_t pbCharsConvertFromUtf8(PbChar* dest, int64_t destLength, const char* src, int64_t srcLength) {
    Output out(dest, destLength);
    const char* const end = src + externalText(src, srcLength).size();
    while (src != end) {
        const auto byte = static_cast<uint8_t>(*src++);
        if (byte >= 0x80) {
            src = decodeMultibyte(out, byte, src, end);
            continue;
        }
        out.put(byte);
        if (src != end && static_cast<uint8_t>(*src) < 0x80) {
            for (src = out.putAsciiBlocks(src, end); src != end && static_cast<uint8_t>(*src) < 0x80; ++src) {
                out.put(*src);
            }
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
