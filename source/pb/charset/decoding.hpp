/// What all character sources of charsets share: reading ahead, and the treatment of invalid input.
///
/// A decoder names the sort of its closure and has one function, which takes the bytes of the next character:
///
///     PbChar next(ByteReader& input);   // a character, `invalidInput` or `endOfInput`
///
/// It may also take a run of plain characters from the bytes at hand, where each byte is one character:
///
///     int64_t takeRun(ByteReader& input, PbChar* chars, int64_t room);   // how many, at most `room`; 0 if none
#pragma once

#include <pb/cxx/object.hpp>

#include <array>
#include <span>

#include "charset/codecs.hpp"

namespace pb::charset {

constexpr PbChar invalidInput = PB_CHAR_MAX + 1;
constexpr PbChar endOfInput = PB_CHAR_MAX + 2;

class ByteReader {
public:
    explicit ByteReader(PbByteSource* source) : source_(source) {}

    /// Whether there is another byte. Only then may it be looked at or taken.
    bool more() { return position_ < length_ || refill(); }
    uint8_t peek() const { return cache_[position_]; }
    uint8_t take() { return cache_[position_++]; }

    /// The bytes read ahead and not yet taken, and the taking of some of them.
    std::span<const uint8_t> cached() const {
        return std::span(cache_).subspan(static_cast<size_t>(position_), static_cast<size_t>(length_ - position_));
    }
    void skip(int64_t count) { position_ += count; }

    /// Whether it was an error that made the bytes run out.
    bool failed() const { return length_ == 0 && pbByteSourceError(source_); }

private:
    bool refill() {
        position_ = 0;
        length_ = pbByteSourceReadBytes(source_, cache_.data(), std::ssize(cache_));
        return length_ > 0;
    }

    Ref<PbByteSource> source_;
    std::array<uint8_t, cacheSize> cache_;
    int64_t length_ = 0;
    int64_t position_ = 0;
};

template <class Decoder>
class SourceClosure : public Object<SourceClosure<Decoder>> {
public:
    static constexpr const char* sortName = Decoder::sortName;

    SourceClosure(PbByteSource* bytes, int64_t flags, Decoder decoder)
        : input_(bytes), flags_(flags), decoder_(decoder) {}

    static bool readFunc(PbObj* closure, PbChar* chars, int64_t charCount, int64_t* charsRead) {
        return as<SourceClosure>(closure)->read(chars, charCount, *charsRead);
    }

private:
    bool read(PbChar* chars, int64_t wanted, int64_t& delivered) {
        for (delivered = 0; delivered < wanted;) {
            if (const int64_t run = takeRun(chars + delivered, wanted - delivered)) {
                delivered += run;
                continue;
            }
            const PbChar ch = decoder_.next(input_);
            if (PB_CHAR_OK(ch)) [[likely]] {
                chars[delivered++] = ch;
            } else if (ch == endOfInput || input_.failed()) {
                // A character that a read error has cut short is that error, not invalid input.
                return !input_.failed();
            } else if (flags_ & PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER) {
                return false;
            } else if (!(flags_ & PB_CHARSET_FLAG_IGNORE_INVALID_CHARACTERS)) {
                chars[delivered++] = replacementCharacter;
            }
        }
        return true;
    }

    int64_t takeRun(PbChar* chars, int64_t room) {
        if constexpr (requires { decoder_.takeRun(input_, chars, room); }) {
            return decoder_.takeRun(input_, chars, room);
        } else {
            return 0;
        }
    }

    ByteReader input_;
    int64_t flags_;
    Decoder decoder_;
};

template <class Decoder>
Ref<PbCharSource> makeSource(PbByteSource* bytes, int64_t flags, Decoder decoder) {
    const Ref closure = make<SourceClosure<Decoder>>(bytes, flags, decoder);
    return pb___CharSourceCreate(SourceClosure<Decoder>::readFunc, closure.obj());
}

}  // namespace pb::charset
