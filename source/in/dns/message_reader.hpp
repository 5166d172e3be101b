#pragma once

#include <pb/pb_string.h>

#include <map>
#include <span>
#include <string>

namespace in {

/// Reads the fields of a DNS message in turn. The first fault sticks, and whatever is read after it is zero, empty or
/// null; so a caller reads all the fields of a thing and then asks `ok` once.
class MessageReader {
public:
    explicit MessageReader(std::span<const uint8_t> message) : message_(message) {}

    bool ok() const { return ok_; }
    /// Notes a fault unless the condition holds, and returns `ok`.
    bool require(bool condition) { return ok_ = ok_ && condition; }
    size_t offset() const { return offset_; }

    std::span<const uint8_t> bytes(size_t count);
    uint8_t u8() { return static_cast<uint8_t>(number(1)); }
    uint16_t u16() { return static_cast<uint16_t>(number(2)); }
    int32_t i32() { return static_cast<int32_t>(number(4)); }
    /// A time, which must not be negative.
    int32_t seconds();

    /// A valid domain name in its Unicode form, or null for the root.
    Ref<PbString> nameOrRoot();
    /// The same where the root is a fault.
    Ref<PbString> name();

private:
    /// The end of a name, from one of its labels on.
    struct Suffix {
        Ref<PbString> name;
        size_t start;   ///< In the name.
        size_t octets;  ///< On the wire, without compression.
    };

    /// A name as far as it has been read.
    struct PartialName {
        std::u32string text;
        size_t octets = 0;

        void append(std::u32string_view labels, size_t labelOctets);
    };

    uint32_t number(size_t size);
    /// Reads a label, a pointer or the terminator. True if the name goes on.
    bool extend(PartialName& name);

    std::span<const uint8_t> message_;
    size_t offset_ = 0;
    bool ok_ = true;
    /// What a pointer may lead to, by offset. Only complete names are entered, so pointers cannot form a loop.
    std::map<size_t, Suffix> suffixes_;
};

}  // namespace in
