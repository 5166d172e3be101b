/// What all character sinks of charsets share. The closure of one has two functions, which are false on failure:
///
///     bool write(std::u32string_view text);
///     bool flush();
#pragma once

#include <pb/cxx/object.hpp>

#include <array>
#include <string_view>

#include "charset/codecs.hpp"
#include "unicode/surrogates.hpp"

namespace pb::charset {

class ByteWriter {
public:
    explicit ByteWriter(PbByteSink* sink) : sink_(sink) {}

    /// There must be room for the byte.
    void put(uint8_t byte) { cache_[length_++] = byte; }

    /// Makes room for so many bytes, if need be by passing on what is cached.
    [[nodiscard]] bool reserve(size_t count) { return length_ + count <= cache_.size() || drain(); }

    /// Passes on what is cached, which is gone even if that fails. The byte sink is its owner's to flush.
    [[nodiscard]] bool drain() {
        const auto length = static_cast<int64_t>(std::exchange(length_, 0));
        return length == 0 || pbByteSinkWriteBytes(sink_, cache_.data(), length);
    }

private:
    Ref<PbByteSink> sink_;
    std::array<uint8_t, cacheSize> cache_;
    size_t length_ = 0;
};

/// Passes each character of the text to `put`, which is false on failure. No UTF can hold a surrogate alone or a value
/// beyond U+10FFFF, so such a value is invalid: under the abort flag the write fails, under the ignore flag the value
/// is left out, and otherwise the replacement character stands in its place.
template <class Put>
bool putScalarValues(std::u32string_view text, int64_t flags, Put put) {
    for (PbChar ch : text) {
        if (!PB_CHAR_OK(ch) || unicode::isSurrogate(ch)) {
            if (flags & PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER) {
                return false;
            }
            if (flags & PB_CHARSET_FLAG_IGNORE_INVALID_CHARACTERS) {
                continue;
            }
            ch = replacementCharacter;
        }
        if (!put(ch)) {
            return false;
        }
    }
    return true;
}

template <class Closure, class... Args>
Ref<PbCharSink> makeSink(Args&&... args) {
    const Ref closure = make<Closure>(std::forward<Args>(args)...);
    const auto writeFunc = [](PbObj* self, const PbChar* chars, int64_t charCount) {
        return as<Closure>(self)->write({chars, chars + charCount});
    };
    const auto flushFunc = [](PbObj* self) { return as<Closure>(self)->flush(); };
    return pb___CharSinkCreate(writeFunc, flushFunc, closure.obj());
}

}  // namespace pb::charset
