/// The inside of a string, for the files that implement strings and formats.
#pragma once

#include <pb/pb_string.h>
#include <pb/cxx/object.hpp>

#include <algorithm>
#include <string_view>

/// The text lies in the object itself while it is short, and otherwise in a heap block. Spare slots on both sides make
/// changes at either end cheap. The changing members are for a string's only holder, and trust their arguments.
struct PbString : pb::Object<PbString> {
public:
    static constexpr int64_t inlineCapacity = 64;

    PbString();
    explicit PbString(std::u32string_view text);
    PbString(const PbString& other) : PbString(other.view()) {}
    /// Takes over a heap block that is full of text.
    PbString(PbChar* block, int64_t length);
    ~PbString();

    /// A string of what `convert(dest, destLength)` measures and writes, in a single pass if that is short.
    static Ref<PbString> converted(auto convert) {
        Ref string = pb::make<PbString>();
        const int64_t length = convert(string->inline_, inlineCapacity);
        if (length <= inlineCapacity) {
            string->length_ = length;
        } else {
            convert(string->extend(length), length);
        }
        return string;
    }

    int64_t length() const { return length_; }
    PbChar* data() const { return slots_ + front_; }
    std::u32string_view view() const { return {data(), static_cast<size_t>(length_)}; }

    /// Opens a gap of `count` slots at the index, which the caller fills.
    PbChar* makeRoom(int64_t idx, int64_t count);

    /// The same at the end.
    PbChar* extend(int64_t count) {
        if (count > back()) {
            return makeRoom(length_, count);
        }
        return data() + std::exchange(length_, length_ + count);
    }

    void append(std::u32string_view text) { std::ranges::copy(text, extend(std::ssize(text))); }
    void append(PbChar ch, int64_t count = 1) { std::fill_n(extend(count), count, ch); }

    void erase(int64_t offset, int64_t count);
    /// Erases all but the range.
    void keep(int64_t offset, int64_t count);

    int64_t compare(const PbString& other) const { return pb::compare(view().compare(other.view()), 0); }
    PB_NEW(PbString) toString() { return this; }

private:
    bool isInline() const { return slots_ == inline_; }
    int64_t back() const { return capacity_ - front_ - length_; }

    int64_t frontAfterInsertion(int64_t idx, int64_t count);
    void grow(int64_t capacity);
    void compact();
    void useSlots(PbChar* slots, int64_t capacity);

    int64_t length_ = 0;
    int64_t front_ = 0;  ///< The spare slots in front of the text.
    int64_t capacity_ = inlineCapacity;
    PbChar* slots_ = inline_;
    PbChar inline_[inlineCapacity];
};

namespace pb {

/// The string in a caller's variable, both of which must be there.
inline const PbString& checkReference(PbString** pbs) {
    PB_ASSERT(pbs);
    PB_ASSERT(*pbs);
    return **pbs;
}

}  // namespace pb
