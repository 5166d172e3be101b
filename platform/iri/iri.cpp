/*
 * Validates the host part of an IRI and decodes percent escapes. A host in brackets is checked as
 * an IP literal, any other as a registered name. Validation checks the form of escapes but does
 * not decode them, and the two functions share no state.
 */
#include <iri/iri.h>

#include <pb/cxx/module.hpp>
#include <pb/cxx/string.hpp>

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>

PB_DEFINE_MODULE("Internationalized Resource Identifiers", "0.0", "pb", "");

namespace {

bool isHexDigit(PbChar ch) {
    return std::u32string_view(U"0123456789ABCDEFabcdef").find(ch) != std::u32string_view::npos;
}

/// The RFC's "unreserved" and "sub-delims".
bool isPlainAscii(PbChar ch) {
    return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') || (ch >= U'0' && ch <= U'9') ||
           std::u32string_view(U"-._~!$&'()*+,;=").find(ch) != std::u32string_view::npos;
}

/// The RFC's "ucschar".
bool isUcsChar(PbChar ch) {
    if (ch <= 0xFFFF) {
        return (ch >= 0xA0 && ch <= 0xD7FF) || (ch >= 0xF900 && ch <= 0xFDCF) || (ch >= 0xFDF0 && ch <= 0xFFEF);
    }
    // The last two code points of each plane are left out: 0x1FFFE masks to 0xFFFE, which is above
    // 0xFFFD. So are 0xE0000 to 0xE0FFF and the private planes from 0xF0000 on.
    return (ch & 0xFFFF) <= 0xFFFD && (ch < 0xE0000 || (ch >= 0xE1000 && ch < 0xF0000));
}

template <class Text>
bool startsWithEscape(Text text) {
    return text.size() >= 3 && text[0] == '%' && isHexDigit(text[1]) && isHexDigit(text[2]);
}

/// Dotted IPv4 addresses are a subset of these.
bool isRegisteredName(std::u32string_view text) {
    // After an escape is accepted at its "%", its two digits pass as plain ASCII. An empty name is
    // accepted.
    for (; !text.empty(); text.remove_prefix(1)) {
        if (!isPlainAscii(text[0]) && !isUcsChar(text[0]) && !startsWithEscape(text)) {
            return false;
        }
    }
    return true;
}

/// What stands between the brackets: an IPv6 address, or "v", a version, "." and an address of a future kind.
bool isIpLiteral(std::u32string_view text) {
    // Also ensures that the narrowing to std::string below loses nothing and that no null
    // character cuts the address short.
    if (!std::ranges::all_of(text, [](PbChar ch) { return isPlainAscii(ch) || ch == U':'; })) {
        return false;
    }
    if (text.starts_with(U'v') || text.starts_with(U'V')) {
        const size_t dot = text.find(U'.');
        // "v1.a" has its dot at 2 and passes; "v.a" has it at 1, with no version, and fails. A
        // missing dot gives npos, which fails the second test.
        return dot > 1 && dot < text.size() - 1 && std::ranges::all_of(text.substr(1, dot - 1), isHexDigit);
    }
    in6_addr address;
    return inet_pton(AF_INET6, std::string(text.begin(), text.end()).c_str(), &address) == 1;
}

}  // namespace

bool iriGensValidatePart(int64_t part, PbString* text) {
    PB_ASSERT(part == IRI_GENS_PART_HOST);
    const std::u32string_view host = pb::chars(text);
    if (host.starts_with(U'[') && host.ends_with(U']')) {
        return isIpLiteral(host.substr(1, host.size() - 2));
    }
    return isRegisteredName(host);
}

PB_NEW(PbString) iriPctDecode(PbString* text) {
    const std::string encoded = pb::utf8(text);
    std::string decoded;
    for (std::string_view rest = encoded; !rest.empty(); rest.remove_prefix(1)) {
        uint8_t byte = rest[0];
        if (startsWithEscape(rest)) {
            // For "%41" the byte becomes 0x41; two characters are dropped here and the third by
            // the loop. A "%" without two hex digits is kept as it is. Output is not decoded
            // again, so "%2541" gives "%41".
            std::from_chars(rest.data() + 1, rest.data() + 3, byte, 16);
            rest.remove_prefix(2);
        }
        decoded += static_cast<char>(byte);
    }
    return pb::string(decoded);
}
