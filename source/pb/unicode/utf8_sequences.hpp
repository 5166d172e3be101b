/// Which bytes may start a UTF-8 sequence, and which may follow them (RFC 3629, section 4). Overlong forms, encoded
/// surrogates and code points above U+10FFFF are not among them, so that no text reads as a character it imitates,
/// such as C0 AF as "/".
#pragma once

#include <cstdint>

namespace pb::unicode {

/// The length of the sequence that a byte beyond ASCII starts, or 0 when it starts none: a continuation byte, C0 and
/// C1 (whose sequences would all be overlong), and F5 to FF (beyond U+10FFFF).
constexpr int utf8SequenceLength(uint8_t lead) {
    return lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
}

/// The length of the sequence that a byte's leading ones name, including the forms that no character takes: 2 for C0
/// and C1, 4 for F5 to F7. 0 for a continuation byte and for F8 to FF, which name no sequence of RFC 3629.
constexpr int utf8NamedLength(uint8_t lead) {
    return lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
}

/// Whether a continuation byte may follow a lead byte. E0 and F0 would begin overlong forms with the lower ones, ED a
/// surrogate with the higher ones, and F4 a code point beyond U+10FFFF.
constexpr bool utf8TakesSecond(uint8_t lead, uint8_t second) {
    switch (lead) {
    case 0xE0:
        return second >= 0xA0;
    case 0xED:
        return second < 0xA0;
    case 0xF0:
        return second >= 0x90;
    case 0xF4:
        return second < 0x90;
    default:
        return true;
    }
}

}  // namespace pb::unicode
