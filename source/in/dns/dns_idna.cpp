/*
 * Validates, converts and compares internationalised domain names. A name is split at its
 * separators, and each label has to pass tryToAscii, which thereby serves as the validity check
 * for labels and whole names alike. convertLabels then runs either direction of conversion over
 * the labels and joins them with full stops. Failure shows as null inside and becomes an assertion
 * in the public conversions, so callers with unchecked input should ask the Ok functions first.
 */
#include <in/in_dns_idna.h>

#include <in/in_dns_punycode.h>
#include <pb/pb_string_edit.h>
#include <pb/pb_string_search.h>
#include <pb/pb_vector.h>
#include <rfc/rfc.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <algorithm>

namespace {

// The full stop and its ideographic, fullwidth and halfwidth forms, which IDNA treats alike.
constexpr std::u32string_view separators = U".\u3002\uFF0E\uFF61";
constexpr int64_t maxLabelLength = 63;
constexpr int64_t acePrefixLength = 4;

/// Nameprep can shorten a label, so a longer one than 63 characters may be valid; but it takes quadratic time.
constexpr int64_t maxUnpreparedLength = 1024;

bool isAscii(PbString* label) {
    return std::ranges::all_of(pb::chars(label), [](char32_t codePoint) { return codePoint < 0x80; });
}

bool hasLabelLength(PbString* label) {
    return pbStringLength(label) >= 1 && pbStringLength(label) <= maxLabelLength;
}

// Compares the four spellings by hand, so no case folding is needed. A shorter label gives a
// shorter start and matches none.
bool hasAcePrefix(PbString* label) {
    const std::u32string_view start = pb::chars(label).substr(0, acePrefixLength);
    return start == U"xn--" || start == U"XN--" || start == U"Xn--" || start == U"xN--";
}

// An ASCII label is returned untouched, with its case and at whatever length. Null means too long
// to prepare, or refused by Nameprep.
Ref<PbString> tryPrepare(PbString* label) {
    if (isAscii(label)) {
        return label;
    }
    return pbStringLength(label) <= maxUnpreparedLength ? rfcStringprepProfileNameprep(label, true) : nullptr;
}

/// RFC 3490, section 4.1.
Ref<PbString> tryToAscii(PbString* label) {
    Ref prepared = tryPrepare(label);
    if (!prepared) {
        return nullptr;
    }
    // Nameprep can turn a label into pure ASCII, so this is asked again after preparing. Such a
    // label is checked for its length alone.
    if (isAscii(prepared)) {
        return hasLabelLength(prepared) ? prepared : nullptr;
    }
    // A label that is not ASCII but begins with the prefix would look encoded twice.
    if (hasAcePrefix(prepared)) {
        return nullptr;
    }
    // The prefix takes 4 of the 63 characters, which leaves 59 for the encoded part. "bücher"
    // becomes "xn--bcher-kva".
    const Ref encoded = inDnsPunycodeTryEncode(prepared, maxLabelLength - acePrefixLength);
    return encoded ? pb::format("xn--%s", encoded) : nullptr;
}

/// RFC 3490, section 4.2.
Ref<PbString> toUnicode(PbString* label) {
    const Ref prepared = hasLabelLength(label) ? tryPrepare(label) : nullptr;
    if (!prepared || !hasAcePrefix(prepared)) {
        return label;
    }
    const Ref decoded = inDnsPunycodeTryDecode(pb::string(pb::chars(prepared).substr(acePrefixLength)), maxLabelLength);
    // Decoding counts only if encoding the result leads back to the same label, apart from case.
    // Otherwise two different ASCII labels could show as one Unicode label.
    const Ref encodedAgain = decoded ? tryToAscii(decoded) : nullptr;
    return encodedAgain && pbStringEqualsCaseFold(encodedAgain, prepared) ? decoded.get() : label;
}

/// The labels, or null unless there are some and all are valid.
Ref<PbVector> trySplit(PbString* domainName) {
    PB_ASSERT(domainName);
    Ref labels = pbVectorCreate();
    std::u32string_view rest = pb::chars(domainName);
    // The body runs at least once, so an empty name fails on its empty label, as does "a..b". In
    // "example.com." nothing remains after the last separator, so the name passes with two labels.
    do {
        const size_t length = std::min(rest.find_first_of(separators), rest.size());
        const Ref label = pb::string(rest.substr(0, length));
        if (!tryToAscii(label)) {
            return nullptr;
        }
        pbVectorAppendString(labels.slot(), label);
        // Skips the separator too, but not past the end when the last label has none.
        rest.remove_prefix(std::min(length + 1, rest.size()));
    } while (!rest.empty());
    return labels;
}

Ref<PbString> convertLabels(PbString* domainName, Ref<PbString> (*convert)(PbString*)) {
    const Ref labels = trySplit(domainName);
    PB_ASSERT_AS(labels, "inDnsIdnaDomainNameOk( domainName )");
    std::u32string converted;
    for (PbString* label : pb::elements<PbString>(labels)) {
        // The converted string is a temporary that lives until the end of this statement. Keeping
        // the view of it in a variable would leave it dangling.
        converted += pb::chars(convert(label));
        converted += U'.';
    }
    // Drops the surplus full stop. trySplit returns at least one label, so the text is not empty;
    // a trailing separator of the input is lost as well.
    converted.pop_back();
    return pb::string(converted);
}

}  // namespace

bool inDnsIdnaLabelOk(PbString* label) {
    PB_ASSERT(label);
    return tryToAscii(label) != nullptr;
}

PB_NEW(PbString) inDnsIdnaLabelToAscii(PbString* label) {
    PB_ASSERT_AS(inDnsIdnaLabelOk(label), "inDnsIdnaLabelOk( label )");
    return tryToAscii(label);
}

PB_NEW(PbString) inDnsIdnaLabelToUnicode(PbString* label) {
    PB_ASSERT_AS(inDnsIdnaLabelOk(label), "inDnsIdnaLabelOk( label )");
    return toUnicode(label);
}

bool inDnsIdnaDomainNameOk(PbString* domainName) {
    return trySplit(domainName) != nullptr;
}

PB_NEW(PbString) inDnsIdnaDomainNameToAscii(PbString* domainName) {
    return convertLabels(domainName, tryToAscii);
}

PB_NEW(PbString) inDnsIdnaDomainNameToUnicode(PbString* domainName) {
    return convertLabels(domainName, toUnicode);
}

bool inDnsIdnaDomainNameEquals(PbString* domainNameA, PbString* domainNameB) {
    // Compares the Unicode forms, so "xn--bcher-kva.example" equals "BÜCHER.example". Both names
    // must be valid, or convertLabels asserts.
    return pbStringEqualsCaseFold(convertLabels(domainNameA, toUnicode), convertLabels(domainNameB, toUnicode));
}
