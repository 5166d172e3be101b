/*
 * Cuts strings into vectors of pieces, either at a separator or at runs of whitespace, with an
 * optional limit on the number of pieces. Both ways feed a Pieces collector: they add pieces while
 * it wants more, then hand whatever is left to finish(). The result therefore holds at least one
 * piece, even for an empty string.
 */
#include <pb/pb_string_search.h>

#include <pb/pb_unicode.h>
#include <pb/pb_vector.h>
#include <pb/cxx/string.hpp>

#include "base/decoded_text.hpp"
#include "base/string.hpp"
#include "base/tokens.hpp"

namespace {

/// Collects the pieces of a string.
class Pieces {
public:
    // The value -1 means no limit and becomes the largest integer. Zero and other negative limits
    // fail the assertion.
    explicit Pieces(int64_t maxParts) : remaining_(maxParts == -1 ? PB_INT_MAX : maxParts) {
        PB_ASSERT_AS(remaining_ > 0, "maxParts > 0");
    }

    /// Whether there is room for another piece besides the last.
    bool wantsMore() const { return remaining_ > 1; }

    void add(std::u32string_view piece) {
        pbVectorAppendString(pieces_.slot(), pb::make<PbString>(piece));
        --remaining_;
    }

    // Uses the place that wantsMore() held back. The vector is moved out, so this must be the last
    // call on the object.
    Ref<PbVector> finish(std::u32string_view last) {
        add(last);
        return std::move(pieces_);
    }

private:
    int64_t remaining_;
    Ref<PbVector> pieces_ = pbVectorCreate();
};

// With a limit of 2, "a,b,c" gives "a" and "b,c". A separator at the end gives an empty last
// piece.
Ref<PbVector> split(PbString* pbs, std::u32string_view sep, int64_t maxParts) {
    PB_ASSERT_AS(!sep.empty(), "pbStringLength( sep )");
    Pieces pieces(maxParts);
    std::u32string_view rest = pb::chars(pbs);
    for (size_t end = 0; pieces.wantsMore() && (end = rest.find(sep)) != rest.npos;) {
        pieces.add(rest.substr(0, end));
        rest.remove_prefix(end + sep.size());
    }
    return pieces.finish(rest);
}

}  // namespace

PB_NEW(PbVector) pbStringSplit(PbString* pbs, PbString* sep, int64_t maxParts) {
    PB_ASSERT(sep);
    return split(pbs, sep->view(), maxParts);
}

PB_NEW(PbVector) pbStringSplitChar(PbString* pbs, PbChar sep, int64_t maxParts) {
    PB_ASSERT_AS(PB_CHAR_OK(sep), "PB_CHAR_OK( sep )");
    return split(pbs, {&sep, 1}, maxParts);
}

PB_NEW(PbVector) pbStringSplitChars(PbString* pbs, const PbChar* sep, int64_t sepLength, int64_t maxParts) {
    return pbStringSplit(pbs, Ref(pbStringCreateFromCharsCopy(sep, sepLength)), maxParts);
}

PB_NEW(PbVector) pbStringSplitCstr(PbString* pbs, const char* sep, int64_t sepLength, int64_t maxParts) {
    return split(pbs, pb::DecodedText(sep, sepLength), maxParts);
}

PB_NEW(PbVector) pbStringSplitWcstr(PbString* pbs, const wchar_t* sep, int64_t sepLength, int64_t maxParts) {
    return split(pbs, pb::DecodedText(sep, sepLength), maxParts);
}

PB_NEW(PbVector) pbStringSplitWhitespace(PbString* pbs, int64_t maxParts) {
    PB_ASSERT(pbs);
    // Must outlive the loop, because `text` and the iterators point into it.
    const Ref trimmed = pb::trimmed(pbs);
    const std::u32string_view text = trimmed->view();

    Pieces pieces(maxParts);
    auto start = text.begin();
    for (auto next = start; next != text.end() && pieces.wantsMore(); ++next) {
        if (pbUnicodeIsWhiteSpace(*next)) {
            // The second of two adjacent whitespace characters finds `start` equal to `next`, so
            // no empty piece is added.
            if (start != next) {
                pieces.add({start, next});
            }
            start = next + 1;
        }
    }
    // If the limit ended the loop, the rest goes in uncut: "a  b c" with a limit of 2 gives "a"
    // and " b c", the second with its leading space.
    return pieces.finish({start, text.end()});
}
