/*
 * Looks up properties of characters, some in tries indexed by the character and some by comparing
 * ranges in code. Each lookup asserts that its characters are valid. Mapping lookups return a
 * pointer to the characters with their count, or null with count 0, and their out parameters may
 * be null.
 */
#include <pb/pb_unicode_db.h>

#include <pb/pb_abort.h>

#include "unicode/tables.hpp"

using namespace pb::unicode;

namespace {

PbChar checked(PbChar ch) {
    PB_ASSERT_AS(PB_CHAR_OK(ch), "PB_CHAR_OK( ch )");
    return ch;
}

template <class T>
void deliver(T* out, T value) {
    if (out) {
        *out = value;
    }
}

const PbChar* lookUpMapping(const Trie<uint32_t>& trie, PbChar ch, int64_t* length, int64_t* type = nullptr) {
    const Mapping mapping(trie[checked(ch)]);
    deliver(length, std::ssize(mapping.chars));
    deliver(type, mapping.type);
    // chars is a view, so the pointer does not depend on the local mapping object.
    return mapping.chars.empty() ? nullptr : mapping.chars.data();
}

}  // namespace

int64_t pb___UnicodeGencDbLookup(PbChar ch) {
    return categories[checked(ch)];
}

int64_t pb___UnicodeScriptDbLookup(PbChar ch) {
    return scripts[checked(ch)];
}

int64_t pb___UnicodeCccvDbLookup(PbChar ch) {
    return combiningClasses[checked(ch)];
}

int64_t pb___UnicodeDecimalDbLookup(PbChar ch) {
    // The table holds the digit plus one, which leaves 0 for characters that are no digit: 8 gives
    // 7, and 0 gives -1.
    return decimalDigits[checked(ch)] - 1;
}

int64_t pb___UnicodeHexDigitDbLookup(PbChar ch) {
    constexpr PbChar fullwidthZero = 0xFF10;
    // Shifts the fullwidth forms onto ASCII: U+FF21 becomes 0x41, 'A', and gives 10. Characters
    // past the fullwidth f land beyond 'f' and give -1.
    const PbChar ascii = checked(ch) >= fullwidthZero ? ch - fullwidthZero + U'0' : ch;
    if (ascii >= U'0' && ascii <= U'9') {
        return ascii - U'0';
    }
    if (ascii >= U'A' && ascii <= U'F') {
        return ascii - U'A' + 10;
    }
    if (ascii >= U'a' && ascii <= U'f') {
        return ascii - U'a' + 10;
    }
    return -1;
}

bool pb___UnicodeWhiteSpaceDbLookup(PbChar ch) {
    // Calling the newline lookup first also asserts ch for the comparisons that follow.
    return pb___UnicodeNlfDbLookup(ch) || ch == U'\t' || ch == U' ' || ch == 0xA0 || ch == 0x1680 ||
           (ch >= 0x2000 && ch <= 0x200A) || ch == 0x202F || ch == 0x205F || ch == 0x3000;
}

bool pb___UnicodeNlfDbLookup(PbChar ch) {
    return (checked(ch) >= U'\n' && ch <= U'\r') || ch == 0x85 || ch == 0x2028 || ch == 0x2029;
}

const PbChar* pb___UnicodeUpperCaseDbLookup(PbChar ch, int64_t* count) {
    return lookUpMapping(upperCases, ch, count);
}

const PbChar* pb___UnicodeLowerCaseDbLookup(PbChar ch, int64_t* count) {
    return lookUpMapping(lowerCases, ch, count);
}

const PbChar* pb___UnicodeCaseFoldDbLookup(PbChar ch, int64_t* count) {
    return lookUpMapping(caseFoldings, ch, count);
}

const PbChar* pb___UnicodeCdmDbLookup(PbChar ch, int64_t* length, int64_t* cdmt) {
    return lookUpMapping(decompositions, ch, length, cdmt);
}

bool pb___UnicodeCompDbLookup(PbChar ch1, PbChar ch2, PbChar* composite) {
    PB_ASSERT_AS(PB_CHAR_OK(ch1), "PB_CHAR_OK( ch1 )");
    PB_ASSERT_AS(PB_CHAR_OK(ch2), "PB_CHAR_OK( ch2 )");
    // The entry for ch1 is a flat run of pairs, second character then composite, so its length
    // must be even. For 'A' and U+0300 the matching pair delivers U+00C0.
    for (auto pairs = Mapping(compositions[ch1]).chars; !pairs.empty(); pairs.remove_prefix(2)) {
        if (pairs[0] == ch2) {
            deliver(composite, pairs[1]);
            return true;
        }
    }
    // Written on failure too, so that the caller's variable does not keep an old value.
    deliver(composite, PbChar{0});
    return false;
}
