/*
 * Turns bytes into base 16 or base 64 text and back. Both directions pick an Alphabet for the
 * encoding and pass their data through a BitQueue, which takes in units of one width and gives out
 * units of the other. Decoding skips blanks and line ends, and returns null for text that does not
 * fit the alphabet.
 */
#include <rfc/rfc.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/string.hpp>

namespace {

struct Alphabet {
    std::u32string_view digits;
    int bitsPerDigit;
    size_t digitsPerGroup;  ///< A text is a whole number of groups.
    bool foldsCase;

    // Gives npos for a character that is no digit, '=' included. With folding, 'a' (0x61) is
    // looked up as 'A' (0x41) and yields 10.
    size_t valueOf(PbChar ch) const { return digits.find(foldsCase && ch >= U'a' && ch <= U'z' ? ch - 0x20 : ch); }
};

Alphabet alphabetOf(int64_t encoding) {
    PB_ASSERT(encoding == RFC_BASE_16 || encoding == RFC_BASE_64);
    if (encoding == RFC_BASE_16) {
        return {U"0123456789ABCDEF", 4, 2, true};
    }
    return {U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", 6, 4, false};
}

/// Regroups bits: those that go in first come out first.
class BitQueue {
public:
    int size() const { return size_; }

    void push(uint32_t value, int count) {
        // Popped bits are not cleared but linger above the low size_ bits, which is why pop masks
        // its result.
        bits_ = bits_ << count | value;
        size_ += count;
    }

    uint32_t pop(int count) {
        size_ -= count;
        return bits_ >> size_ & ((1u << count) - 1);
    }

private:
    uint32_t bits_ = 0;
    int size_ = 0;
};

}  // namespace

PB_NEW(PbString) rfcBaseEncodeToString(PbBuffer* bytes, int64_t encoding) {
    const Alphabet alphabet = alphabetOf(encoding);
    std::u32string text;
    BitQueue bits;
    for (const uint8_t byte : pb::bytes(bytes)) {
        for (bits.push(byte, 8); bits.size() >= alphabet.bitsPerDigit;) {
            text += alphabet.digits[bits.pop(alphabet.bitsPerDigit)];
        }
    }
    // Base 64 may leave 2 or 4 bits, which zeros fill up to a digit: the byte 0x4D gives the
    // values 19 and 16, hence "TQ==" once padded.
    if (bits.size() > 0) {
        bits.push(0, alphabet.bitsPerDigit - bits.size());
        text += alphabet.digits[bits.pop(alphabet.bitsPerDigit)];
    }
    while (text.size() % alphabet.digitsPerGroup != 0) {
        text += U'=';
    }
    return pb::string(text);
}

PB_NEW(PbBuffer) rfcBaseTryDecodeString(PbString* text, int64_t encoding) {
    const Alphabet alphabet = alphabetOf(encoding);
    std::u32string digits(pb::chars(text));
    std::erase_if(digits, [](PbChar ch) { return ch == U' ' || ch == U'\t' || ch == U'\r' || ch == U'\n'; });
    if (digits.size() % alphabet.digitsPerGroup != 0) {
        return nullptr;
    }
    // The last group keeps the two digits of one byte at least.
    for (size_t kept = alphabet.digitsPerGroup; kept > 2 && digits.ends_with(U'='); --kept) {
        digits.pop_back();
    }

    std::string bytes;
    BitQueue bits;
    for (const PbChar digit : digits) {
        const size_t value = alphabet.valueOf(digit);
        if (value == alphabet.digits.npos) {
            return nullptr;
        }
        bits.push(value, alphabet.bitsPerDigit);
        // A digit brings at most 6 bits, so no more than one byte can be complete here. Of the 12
        // bits in "TQ==", the last 4 stay in the queue and are dropped.
        if (bits.size() >= 8) {
            bytes += static_cast<char>(bits.pop(8));
        }
    }
    return pb::buffer(bytes);
}
