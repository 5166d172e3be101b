#include <algorithm>
#include <span>

#include "charset/decoding.hpp"
#include "charset/encoding.hpp"
#include "unicode/utf8_sequences.hpp"

namespace pb::charset {
namespace {

constexpr PbChar firstNonAscii = 0x80;

// A continuation byte is 10xxxxxx.
constexpr uint8_t continuationTag = 0x80;
constexpr uint8_t payloadMask = 0x3F;
constexpr int payloadBits = 6;

bool continues(ByteReader& input) {
    return input.more() && (input.peek() & ~payloadMask) == continuationTag;
}

/// Each maximal part of an invalid sequence is one invalid character: a lead byte with the continuation bytes that it
/// takes, each continuation byte of a sequence that no character takes (such as an overlong form), or a byte that names
/// no sequence with the continuation bytes behind it.
class Utf8Decoder {
public:
    static constexpr char sortName[] = "PB___CHARSET_UTF8_CHAR_SOURCE_CLOSURE";

    explicit Utf8Decoder(int64_t flags)
        : expectsMark_(!(flags & PB_CHARSET_FLAG_IGNORE_BYTE_ORDER_MARK)),
          ignoresInvalid_(flags & PB_CHARSET_FLAG_IGNORE_INVALID_CHARACTERS) {}

    PbChar next(ByteReader& input) {
        const PbChar ch = decode(input);
        // Input that is left out does not count as the start of the text.
        if (!expectsMark_ || (ch == invalidInput && ignoresInvalid_)) {
            return ch;
        }
        expectsMark_ = false;
        return ch == byteOrderMark ? decode(input) : ch;
    }

    /// ASCII, which is most text, a run at a time.
    int64_t takeRun(ByteReader& input, PbChar* chars, int64_t room) {
        if (afterBadLead_ || looseParts_ > 0) {
            return 0;
        }
        const std::span bytes = input.cached();
        const auto run = bytes.first(std::min(static_cast<size_t>(room), bytes.size()));
        const auto end = std::ranges::find_if(run, [](uint8_t byte) { return byte >= firstNonAscii; });
        std::copy(run.begin(), end, chars);
        const int64_t count = end - run.begin();
        input.skip(count);
        expectsMark_ = expectsMark_ && count == 0;
        return count;
    }

private:
    PbChar decode(ByteReader& input) {
        if (std::exchange(afterBadLead_, false)) {
            while (continues(input)) {
                input.take();
            }
        }
        if (!input.more()) {
            return endOfInput;
        }
        if (looseParts_ > 0) {
            if (continues(input)) {
                --looseParts_;
                input.take();
                return invalidInput;
            }
            looseParts_ = 0;
        }
        const uint8_t lead = input.take();
        return lead < firstNonAscii ? lead : decodeSequence(lead, input);
    }

    PbChar decodeSequence(uint8_t lead, ByteReader& input) {
        const int length = pb::unicode::utf8SequenceLength(lead);
        if (length == 0 || (continues(input) && !pb::unicode::utf8TakesSecond(lead, input.peek()))) {
            looseParts_ = pb::unicode::utf8NamedLength(lead) - 1;
            afterBadLead_ = looseParts_ < 0;
            return invalidInput;
        }
        PbChar ch = lead & 0xFF >> length;
        for (int taken = 1; taken < length; ++taken) {
            if (!continues(input)) {
                return invalidInput;
            }
            ch = ch << payloadBits | (input.take() & payloadMask);
        }
        return ch;
    }

    bool expectsMark_;
    bool ignoresInvalid_;
    /// The continuation bytes behind a byte that starts no sequence belong to the same invalid character.
    bool afterBadLead_ = false;
    /// How many continuation bytes of a sequence that no character takes may still follow, one invalid character each.
    int looseParts_ = 0;
};

class Utf8Sink : public Object<Utf8Sink> {
public:
    static constexpr char sortName[] = "PB___CHARSET_UTF8_CHAR_SINK_CLOSURE";

    Utf8Sink(PbByteSink* bytes, int64_t flags) : output_(bytes), flags_(flags) {
        if (flags & PB_CHARSET_FLAG_INSERT_BYTE_ORDER_MARK) {
            put(byteOrderMark);
        }
    }

    bool write(std::u32string_view text) {
        return putScalarValues(text, flags_, [this](PbChar ch) {
            if (!output_.reserve(encodedLength(ch))) {
                return false;
            }
            put(ch);
            return true;
        });
    }

    bool flush() { return output_.drain(); }

private:
    static int encodedLength(PbChar ch) { return ch < firstNonAscii ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4; }

    void put(PbChar ch) {
        const int length = encodedLength(ch);
        if (length == 1) {
            output_.put(ch);
            return;
        }
        // The lead byte starts with as many ones as the sequence has bytes.
        int shift = (length - 1) * payloadBits;
        output_.put(0xFF00 >> length | ch >> shift);
        while (shift > 0) {
            shift -= payloadBits;
            output_.put(continuationTag | (ch >> shift & payloadMask));
        }
    }

    ByteWriter output_;
    int64_t flags_;
};

}  // namespace

Ref<PbCharSource> utf8Source(PbByteSource* bytes, int64_t flags) {
    return makeSource(bytes, flags, Utf8Decoder(flags));
}

Ref<PbCharSink> utf8Sink(PbByteSink* bytes, int64_t flags) {
    return makeSink<Utf8Sink>(bytes, flags);
}

}  // namespace pb::charset
