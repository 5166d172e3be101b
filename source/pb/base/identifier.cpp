/*
 * Makes and checks identifiers of 32 uppercase hexadecimal digits. An identifier keeps only its
 * text, which the string, buffer and comparison functions use directly. The two functions that try
 * to create one return null for malformed input, so an existing object always holds a valid text.
 */
#include <pb/pb_identifier.h>

#include <pb/pb_random.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <array>
#include <string>

struct PbIdentifier : pb::Object<PbIdentifier> {
    Ref<PbString> string;

    int64_t compare(const PbIdentifier& other) const { return pb::compare(string, other.string); }
    PB_NEW(PbString) toString() const { return string; }
};
PB_DEFINE_CLASS(PbIdentifier, pbIdentifier, PB_IDENTIFIER);

namespace {

constexpr std::u32string_view digits = U"0123456789ABCDEF";
constexpr size_t byteCount = 16;

// Takes characters as well as raw bytes. Lowercase digits are refused, so equal identifiers have
// equal texts.
bool isIdentifier(const auto& text) {
    const auto isDigit = [](PbChar ch) { return digits.find(ch) != digits.npos; };
    return text.size() == 2 * byteCount && std::all_of(text.begin(), text.end(), isDigit);
}

}  // namespace

PB_NEW(PbIdentifier) pbIdentifierCreate() {
    std::array<uint8_t, byteCount> bytes;
    pbRandomBytes(bytes.data(), bytes.size());
    std::u32string text;
    for (const uint8_t byte : bytes) {
        // The high half of the byte comes first: 163 is 10 * 16 + 3 and gives A3.
        text += {digits[byte / 16], digits[byte % 16]};
    }
    return pb::make<PbIdentifier>(pb::string(text));
}

PB_NEW(PbIdentifier) pbIdentifierTryCreateFromString(PbString* pbs) {
    PB_ASSERT(pbs);
    return isIdentifier(pb::chars(pbs)) ? pb::make<PbIdentifier>(pbs) : nullptr;
}

PB_NEW(PbIdentifier) pbIdentifierTryCreateFromBuffer(PbBuffer* buf) {
    // The bytes are checked, not their text: decoding would let the overlong form of a digit through.
    return isIdentifier(pb::bytes(buf)) ? pb::make<PbIdentifier>(pb::string(pb::byteText(buf))) : nullptr;
}

PB_NEW(PbString) pbIdentifierString(PbIdentifier* ident) {
    PB_ASSERT(ident);
    return ident->string;
}

PB_NEW(PbBuffer) pbIdentifierBuffer(PbIdentifier* ident) {
    PB_ASSERT(ident);
    return pb::buffer(pb::utf8(ident->string));
}
