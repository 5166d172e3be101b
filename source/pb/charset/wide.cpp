/// UTF-16 and UTF-32, which differ in little but the width of their code unit.

#include <optional>

#include "charset/decoding.hpp"
#include "charset/encoding.hpp"
#include "unicode/surrogates.hpp"

namespace pb::charset {
namespace {

struct Utf16 {
    static constexpr char sourceSortName[] = "PB___CHARSET_UTF16_CHAR_SOURCE_CLOSURE";
    static constexpr char sinkSortName[] = "PB___CHARSET_UTF16_CHAR_SINK_CLOSURE";
    static constexpr int unitSize = 2;
    static constexpr PbChar maxUnit = 0xFFFF;
    static constexpr PbChar reversedMark = 0xFFFE;
    static constexpr bool pairsSurrogates = true;
    /// A sink passes its cache on when fewer bytes than this are free.
    static constexpr size_t headroom = 5;
};

struct Utf32 {
    static constexpr char sourceSortName[] = "PB___CHARSET_UTF32_CHAR_SOURCE_CLOSURE";
    static constexpr char sinkSortName[] = "PB___CHARSET_UTF32_CHAR_SINK_CLOSURE";
    static constexpr int unitSize = 4;
    static constexpr PbChar maxUnit = PB_CHAR_MAX;
    static constexpr PbChar reversedMark = 0xFFFE0000;
    static constexpr bool pairsSurrogates = false;
    static constexpr size_t headroom = 4;
};

/// Where the byte that comes at this index of a unit lies in the unit's value.
template <class Format>
int shiftOfByte(int index, std::endian order) {
    return 8 * (order == std::endian::little ? index : Format::unitSize - 1 - index);
}

/// Delivers a unit as one character and, in UTF-16, a pair of surrogates as the one that it writes. A surrogate that
/// is not such a half of a pair is invalid (RFC 2781, RFC 3629).
template <class Format>
class WideDecoder {
public:
    static constexpr const char* sortName = Format::sourceSortName;

    WideDecoder(int64_t flags, std::endian order)
        : order_(order), expectsMark_(!(flags & PB_CHARSET_FLAG_IGNORE_BYTE_ORDER_MARK)) {}

    PbChar next(ByteReader& input) {
        const PbChar unit = takeUnit(input);
        if (Format::pairsSurrogates && unicode::isHighSurrogate(unit)) {
            return joinWithNext(unit, input);
        }
        return unicode::isSurrogate(unit) ? invalidInput : unit;
    }

private:
    PbChar takeUnit(ByteReader& input) {
        if (pending_) {
            return *std::exchange(pending_, std::nullopt);
        }
        for (;;) {
            PbChar unit = 0;
            for (int index = 0; index < Format::unitSize; ++index) {
                if (!input.more()) {
                    return index == 0 ? endOfInput : invalidInput;
                }
                unit |= PbChar{input.take()} << shiftOfByte<Format>(index, order_);
            }
            if (!std::exchange(expectsMark_, false) || (unit != byteOrderMark && unit != Format::reversedMark)) {
                return PB_CHAR_OK(unit) ? unit : invalidInput;
            }
            if (unit == Format::reversedMark) {
                order_ = order_ == std::endian::little ? std::endian::big : std::endian::little;
            }
        }
    }

    /// A unit that does not complete the pair is read afresh. A pair that the end cuts short is one invalid character.
    PbChar joinWithNext(PbChar high, ByteReader& input) {
        const PbChar low = takeUnit(input);
        if (unicode::isLowSurrogate(low)) {
            return unicode::joinSurrogates(high, low);
        }
        if (PB_CHAR_OK(low)) {
            pending_ = low;
        }
        return invalidInput;
    }

    std::endian order_;
    bool expectsMark_;
    std::optional<PbChar> pending_;
};

template <class Format>
class WideSink : public Object<WideSink<Format>> {
public:
    static constexpr const char* sortName = Format::sinkSortName;

    WideSink(PbByteSink* bytes, int64_t flags, std::endian order) : output_(bytes), flags_(flags), order_(order) {
        if (flags & PB_CHARSET_FLAG_INSERT_BYTE_ORDER_MARK) {
            putUnit(byteOrderMark);
        }
    }

    bool write(std::u32string_view text) {
        return putScalarValues(text, flags_, [this](PbChar ch) {
            if (ch <= Format::maxUnit) {
                putUnit(ch);
            } else {
                putUnit(unicode::highSurrogateOf(ch));
                putUnit(unicode::lowSurrogateOf(ch));
            }
            return output_.reserve(Format::headroom);
        });
    }

    bool flush() { return output_.drain(); }

private:
    void putUnit(PbChar unit) {
        for (int index = 0; index < Format::unitSize; ++index) {
            output_.put(unit >> shiftOfByte<Format>(index, order_));
        }
    }

    ByteWriter output_;
    int64_t flags_;
    std::endian order_;
};

}  // namespace

Ref<PbCharSource> utf16Source(PbByteSource* bytes, int64_t flags, std::endian order) {
    return makeSource(bytes, flags, WideDecoder<Utf16>(flags, order));
}

Ref<PbCharSink> utf16Sink(PbByteSink* bytes, int64_t flags, std::endian order) {
    return makeSink<WideSink<Utf16>>(bytes, flags, order);
}

Ref<PbCharSource> utf32Source(PbByteSource* bytes, int64_t flags, std::endian order) {
    return makeSource(bytes, flags, WideDecoder<Utf32>(flags, order));
}

Ref<PbCharSink> utf32Sink(PbByteSink* bytes, int64_t flags, std::endian order) {
    return makeSink<WideSink<Utf32>>(bytes, flags, order);
}

}  // namespace pb::charset
