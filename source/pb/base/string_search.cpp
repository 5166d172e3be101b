/*
 * Compares strings, searches them from either end, tests how they begin and end, and scans values
 * out of them. The public functions turn each form of text (string, single character, character
 * array, C text or wide text) into a `std::u32string_view` and pass it to the helpers at the top
 * or to the view's own methods. The helpers check offsets and lengths by assertion, and a search
 * that finds nothing returns -1. The scan functions settle how many characters may be read and
 * leave the decoding to the format module.
 */
#include <pb/pb_string_search.h>

#include <pb/pb_chars.h>
#include <pb/pb_format.h>

#include "base/decoded_text.hpp"
#include "base/string.hpp"

using pb::DecodedText;

namespace {

// Asserts that the string is there, so callers that start from this view need no null check of
// their own for `pbs`.
std::u32string_view view(PbString* pbs) {
    PB_ASSERT(pbs);
    return pbs->view();
}

// A search needs at least one character, so a zero length is refused here, while affix() accepts
// it: a string begins and ends with the empty text.
std::u32string_view needle(const PbChar* sub, int64_t subLength) {
    PB_ASSERT(sub);
    PB_ASSERT(subLength > 0);
    return {sub, static_cast<size_t>(subLength)};
}

std::u32string_view affix(const PbChar* sub, int64_t subLen) {
    PB_ASSERT(subLen >= 0);
    // Null is accepted only together with length 0, where the view reads no characters.
    PB_ASSERT(sub || subLen == 0);
    PB_ASSERT_AS(pbCharsAllOk(sub, subLen), "pbCharsAllOk( sub, subLen )");
    return {sub, static_cast<size_t>(subLen)};
}

// The offset may equal the length. A forward search from there has nothing left to look at and
// ends in -1.
size_t fromLeft(PbString* pbs, int64_t offset) {
    PB_ASSERT(offset >= 0);
    PB_ASSERT_AS(offset <= std::ssize(view(pbs)), "offset <= pbs->length");
    return static_cast<size_t>(offset);
}

// The offset -1 stands for the end of the string. For a string of 5 characters, -1 and 5 both give
// 5, while 6 fails the assertion in fromLeft().
size_t fromRight(PbString* pbs, int64_t offset) {
    PB_ASSERT(offset >= 0 || offset == -1);
    return offset == -1 ? view(pbs).size() : fromLeft(pbs, offset);
}

int64_t toIndex(size_t position) {
    return position == std::u32string_view::npos ? -1 : static_cast<int64_t>(position);
}

int64_t find(PbString* pbs, int64_t offset, std::u32string_view sub) {
    // Strings and decoded text come here without passing needle(), so this is where an empty one
    // is caught.
    PB_ASSERT_AS(!sub.empty(), "subLength > 0");
    return toIndex(view(pbs).find(sub, fromLeft(pbs, offset)));
}

int64_t findFromRight(PbString* pbs, int64_t offset, std::u32string_view sub) {
    PB_ASSERT_AS(!sub.empty(), "subLength > 0");
    // The offset is the last index at which a match may start, and the match itself may reach
    // beyond it: in "abcabc", offset 3 finds "abc" at 3.
    return toIndex(view(pbs).rfind(sub, fromRight(pbs, offset)));
}

// Limits a scan to the characters that exist, with -1 meaning the whole rest. With 10 characters,
// offset 7 and `maxChars` 5 the result is min(3, 5) = 3.
int64_t windowLength(PbString* pbs, int64_t offset, int64_t maxChars) {
    PB_ASSERT(maxChars >= -1);
    const int64_t rest = std::ssize(view(pbs).substr(fromLeft(pbs, offset)));
    return maxChars == -1 ? rest : std::min(rest, maxChars);
}

}  // namespace

bool pbStringEqualsChar(PbString* pbs, PbChar ch) {
    // The parameter serves as an array of one character, which is valid for the length of the
    // call.
    return pbStringEqualsChars(pbs, &ch, 1);
}

bool pbStringEqualsChars(PbString* pbs, const PbChar* chs, int64_t chsLen) {
    PB_ASSERT(chsLen >= 0);
    PB_ASSERT(chs || chsLen == 0);
    return view(pbs) == std::u32string_view(chs, static_cast<size_t>(chsLen));
}

bool pbStringEqualsCstr(PbString* pbs, const char* text, int64_t textLength) {
    // The decoded text is a temporary that lives until the end of the full expression, so the view
    // taken from it holds throughout the comparison.
    return view(pbs) == std::u32string_view(DecodedText(text, textLength));
}

bool pbStringEqualsWcstr(PbString* pbs, const wchar_t* text, int64_t textLength) {
    return view(pbs) == std::u32string_view(DecodedText(text, textLength));
}

int64_t pbStringFind(PbString* pbs, int64_t offset, PbString* sub) {
    PB_ASSERT(sub);
    return find(pbs, offset, sub->view());
}

int64_t pbStringFindChar(PbString* pbs, int64_t offset, PbChar ch) {
    PB_ASSERT_AS(PB_CHAR_OK(ch), "PB_CHAR_OK( ch )");
    return toIndex(view(pbs).find(ch, fromLeft(pbs, offset)));
}

int64_t pbStringFindChars(PbString* pbs, int64_t offset, const PbChar* sub, int64_t subLength) {
    return find(pbs, offset, needle(sub, subLength));
}

int64_t pbStringFindCstr(PbString* pbs, int64_t offset, const char* sub, int64_t subLength) {
    return find(pbs, offset, DecodedText(sub, subLength));
}

int64_t pbStringFindWcstr(PbString* pbs, int64_t offset, const wchar_t* sub, int64_t subLength) {
    return find(pbs, offset, DecodedText(sub, subLength));
}

int64_t pbStringFindFromRight(PbString* pbs, int64_t offset, PbString* sub) {
    PB_ASSERT(sub);
    return findFromRight(pbs, offset, sub->view());
}

int64_t pbStringFindCharFromRight(PbString* pbs, int64_t offset, PbChar ch) {
    PB_ASSERT_AS(PB_CHAR_OK(ch), "PB_CHAR_OK( ch )");
    // The string is cut off before the offset, so the character at the offset is not looked at: in
    // "abcabc", offset 3 finds 'a' at 0, not at 3.
    return toIndex(view(pbs).substr(0, fromRight(pbs, offset)).rfind(ch));
}

int64_t pbStringFindCharsFromRight(PbString* pbs, int64_t offset, const PbChar* sub, int64_t subLength) {
    return findFromRight(pbs, offset, needle(sub, subLength));
}

int64_t pbStringFindFromRightCstr(PbString* pbs, int64_t offset, const char* sub, int64_t subLength) {
    return findFromRight(pbs, offset, DecodedText(sub, subLength));
}

int64_t pbStringFindFromRightWcstr(PbString* pbs, int64_t offset, const wchar_t* sub, int64_t subLength) {
    return findFromRight(pbs, offset, DecodedText(sub, subLength));
}

bool pbStringBeginsWith(PbString* pbs, PbString* sub) {
    PB_ASSERT(sub);
    return view(pbs).starts_with(sub->view());
}

bool pbStringBeginsWithChar(PbString* pbs, PbChar ch) {
    return pbStringBeginsWithChars(pbs, &ch, 1);
}

bool pbStringBeginsWithChars(PbString* pbs, const PbChar* sub, int64_t subLen) {
    return view(pbs).starts_with(affix(sub, subLen));
}

bool pbStringBeginsWithCstr(PbString* pbs, const char* sub, int64_t subLen) {
    return view(pbs).starts_with(DecodedText(sub, subLen));
}

bool pbStringBeginsWithWcstr(PbString* pbs, const wchar_t* sub, int64_t subLen) {
    return view(pbs).starts_with(DecodedText(sub, subLen));
}

bool pbStringEndsWith(PbString* pbs, PbString* sub) {
    PB_ASSERT(sub);
    return view(pbs).ends_with(sub->view());
}

bool pbStringEndsWithChar(PbString* pbs, PbChar ch) {
    return pbStringEndsWithChars(pbs, &ch, 1);
}

bool pbStringEndsWithChars(PbString* pbs, const PbChar* sub, int64_t subLen) {
    return view(pbs).ends_with(affix(sub, subLen));
}

bool pbStringEndsWithCstr(PbString* pbs, const char* sub, int64_t subLen) {
    return view(pbs).ends_with(DecodedText(sub, subLen));
}

bool pbStringEndsWithWcstr(PbString* pbs, const wchar_t* sub, int64_t subLen) {
    return view(pbs).ends_with(DecodedText(sub, subLen));
}

bool pbStringScanBool(PbString* pbs, int64_t offset, int64_t maxChars, bool allowNumbers, bool* value,
                      int64_t* consumed) {
    // The length is worked out before the decoder is entered, so a bad offset or `maxChars` stops
    // at the assertions in windowLength().
    return pbFormatTryDecodeBool(pbs, offset, windowLength(pbs, offset, maxChars), allowNumbers, value, consumed);
}

bool pbStringScanInt(PbString* pbs, int64_t offset, int64_t maxChars, int64_t base, int64_t* value, int64_t* consumed) {
    return pbFormatTryDecodeInt(pbs, offset, windowLength(pbs, offset, maxChars), base, value, consumed);
}

bool pbStringScanReal(PbString* pbs, int64_t offset, int64_t maxChars, int64_t base, double* value, int64_t* consumed) {
    return pbFormatTryDecodeReal(pbs, offset, windowLength(pbs, offset, maxChars), base, value, consumed);
}
