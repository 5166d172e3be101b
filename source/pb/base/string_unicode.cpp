// The operations on strings that need Unicode's character data.

#include <pb/pb_string.h>

#include <pb/pb_unicode.h>
#include <pb/pb_unicode_db.h>
#include <pb/pb_unicode_normal_form.h>
#include <pb/pb_unicode_normalizer.h>
#include <pb/cxx/string.hpp>

#include "base/decoded_text.hpp"
#include "base/string.hpp"

namespace {

using CaseLookup = const PbChar*(PbChar ch, int64_t* count);

/// Hands out the case mapping of a text a character at a time.
template <CaseLookup lookup>
class CaseMapper {
public:
    explicit CaseMapper(std::u32string_view text) : rest_(text) {}

    // One character can map to several, so the end is reached only when the pending mapping is
    // used up as well as the text.
    bool atEnd() const { return rest_.empty() && mapped_.empty(); }

    PbChar next() {
        // The next character is looked up only once the previous mapping is spent. If a lookup
        // gives two characters, they go out over two calls.
        if (mapped_.empty()) {
            int64_t count = 0;
            const PbChar* const map = lookup(rest_.front(), &count);
            PB_ASSERT_AS(map || count == 0, "map || mapLength == 0");
            // A null mapping means that the character stands for itself. The one-character view
            // refers to the original text, so it stays valid when `rest_` moves on.
            mapped_ = map ? std::u32string_view(map, static_cast<size_t>(count)) : rest_.substr(0, 1);
            rest_.remove_prefix(1);
        }
        const PbChar ch = mapped_.front();
        mapped_.remove_prefix(1);
        return ch;
    }

private:
    std::u32string_view rest_;
    std::u32string_view mapped_;
};

template <CaseLookup lookup>
void mapCase(PbString** pbs) {
    // The mapper only views the old string. That string must stay alive and unchanged until the
    // last character is read, which is why the result is built apart and assigned at the end.
    CaseMapper<lookup> mapper(pb::checkReference(pbs).view());
    if (mapper.atEnd()) {
        return;
    }
    Ref result = pb::make<PbString>();
    while (!mapper.atEnd()) {
        result->append(mapper.next());
    }
    pb::assign(pbs, std::move(result));
}

// Folds both texts step by step and stops at the first difference, so no folded copy is built.
int64_t compareFolded(std::u32string_view textA, std::u32string_view textB) {
    CaseMapper<pb___UnicodeCaseFoldDbLookup> a(textA);
    CaseMapper<pb___UnicodeCaseFoldDbLookup> b(textB);
    while (!a.atEnd() && !b.atEnd()) {
        if (const int64_t order = pb::compare(a.next(), b.next())) {
            return order;
        }
    }
    // At least one text has ended here. If only one has, it sorts before the other, as "ab" does
    // before "abc"; if both have, they are equal.
    return pb::compare(!a.atEnd(), !b.atEnd());
}

}  // namespace

void pbStringTrim(PbString** pbs) {
    pbStringTrimLeading(pbs);
    // Takes a fresh view of `*pbs`, since trimming the front may have changed the string.
    pbStringTrimTrailing(pbs);
}

void pbStringTrimLeading(PbString** pbs) {
    const std::u32string_view text = pb::checkReference(pbs).view();
    // The distance to the first other character is the number to delete: 2 for "  ab", and the
    // full length for a blank string.
    pbStringDelLeading(pbs, std::find_if_not(text.begin(), text.end(), pbUnicodeIsWhiteSpace) - text.begin());
}

void pbStringTrimTrailing(PbString** pbs) {
    const std::u32string_view text = pb::checkReference(pbs).view();
    // Reverse iterators count from the end, so "ab  " gives 2.
    pbStringDelTrailing(pbs, std::find_if_not(text.rbegin(), text.rend(), pbUnicodeIsWhiteSpace) - text.rbegin());
}

bool pbStringIsBlank(PbString* pbs) {
    // An empty string counts as blank, since no character fails the test.
    return std::ranges::all_of(pb::chars(pbs), pbUnicodeIsWhiteSpace);
}

void pbStringToUpper(PbString** pbs) {
    mapCase<pb___UnicodeUpperCaseDbLookup>(pbs);
}

void pbStringToLower(PbString** pbs) {
    mapCase<pb___UnicodeLowerCaseDbLookup>(pbs);
}

void pbStringToCaseFold(PbString** pbs) {
    mapCase<pb___UnicodeCaseFoldDbLookup>(pbs);
}

int64_t pbStringCompareCaseFold(PbString* pbsA, PbString* pbsB) {
    PB_ASSERT(pbsA);
    PB_ASSERT(pbsB);
    return compareFolded(pbsA->view(), pbsB->view());
}

bool pbStringEqualsCaseFold(PbString* pbsA, PbString* pbsB) {
    return pbStringCompareCaseFold(pbsA, pbsB) == 0;
}

bool pbStringEqualsCharCaseFold(PbString* pbs, PbChar ch) {
    return pbStringEqualsCharsCaseFold(pbs, &ch, 1);
}

bool pbStringEqualsCharsCaseFold(PbString* pbs, const PbChar* chs, int64_t chsLen) {
    PB_ASSERT_AS(pbCharsAllOk(chs, chsLen), "pbCharsAllOk( src, srcLength )");
    return compareFolded(pb::chars(pbs), {chs, static_cast<size_t>(chsLen)}) == 0;
}

bool pbStringEqualsCaseFoldCstr(PbString* pbs, const char* text, int64_t textLength) {
    return compareFolded(pb::chars(pbs), pb::DecodedText(text, textLength)) == 0;
}

bool pbStringEqualsCaseFoldWcstr(PbString* pbs, const wchar_t* text, int64_t textLength) {
    return compareFolded(pb::chars(pbs), pb::DecodedText(text, textLength)) == 0;
}

void pbStringSanitize(PbString** pbs) {
    const int64_t length = pb::checkReference(pbs).length();
    if (length > 0) {
        // The characters are overwritten in place, so the string must first be one that no other
        // holder shares.
        PbString& string = pb::unshare(pbs);
        // Source and destination are the same slots. The returned count becomes the new length,
        // and keep() may then move the text to a smaller block.
        string.keep(0, pbCharsSanitize(string.data(), length, string.data(), length));
    }
}

void pbStringNormalize(PbString** pbs, int64_t nf) {
    pb::checkReference(pbs);
    PB_ASSERT_AS(PB_UNICODE_NORMAL_FORM_OK(nf), "PB_UNICODE_NORMAL_FORM_OK( nf )");
    const Ref normalizer = pbUnicodeNormalizerCreate(nf);
    pbUnicodeNormalizerWrite(normalizer, *pbs);
    // The string is both source and destination, so its whole text must be written and flushed
    // before it is cleared and filled again.
    pbUnicodeNormalizerFlush(normalizer);
    pbStringClear(pbs);
    pbUnicodeNormalizerRead(normalizer, pbs, -1);
}
