#include "unicode/normalization.hpp"

#include <pb/pb_unicode.h>
#include <pb/pb_unicode_cdmt.h>
#include <pb/pb_unicode_db.h>
#include <pb/pb_unicode_normal_form.h>

#include <algorithm>
#include <utility>

#include "unicode/hangul.hpp"
#include "unicode/surrogates.hpp"
#include "unicode/tables.hpp"

namespace pb::unicode {
namespace {

/// An endless run of marks is passed on in pieces of this length.
constexpr size_t maxHeldBack = 4096;

uint8_t classOf(PbChar ch) {
    return combiningClasses[ch];
}

/// The character that the two make, or 0.
PbChar compositeOf(PbChar starter, PbChar ch) {
    PbChar composeTo = hangul::compose(starter, ch);
    if (!composeTo && pb___UnicodeCompDbLookup(starter, ch, &composeTo)) {
        PB_ASSERT_AS(pbUnicodeHasCccvSpacing(composeTo), "pbUnicodeHasCccvSpacing( composeTo )");
    }
    return composeTo;
}

}  // namespace

bool Normalization::composes() const {
    return form_ == PB_UNICODE_NORMAL_FORM_C || form_ == PB_UNICODE_NORMAL_FORM_KC;
}

bool Normalization::appliesCompatibility() const {
    return form_ == PB_UNICODE_NORMAL_FORM_KC || form_ == PB_UNICODE_NORMAL_FORM_KD;
}

bool Normalization::isStable(PbChar ch) const {
    return ch < 0x80 || (PB_CHAR_OK(ch) && !(unstableForms[ch] & 1 << form_));
}

// Most text is in its normal form already. A run of stable characters is copied, except for its last two: they go
// through the stations, so that what is held back does not depend on how the text was cut into writes.
void Normalization::write(std::u32string_view text) {
    constexpr size_t tail = 2;
    output_.reserve(output_.size() + composing_.size() + segment_.size() + text.size());
    while (!text.empty()) {
        size_t run = 0;
        while (run < text.size() && isStable(text[run])) {
            ++run;
        }
        const size_t copied = run > tail ? run - tail : 0;
        if (copied > 0) {
            flush();
            output_ += text.substr(0, copied);
        }
        const std::u32string_view tailAndUnstable = text.substr(copied, run - copied + 1);
        for (const PbChar ch : tailAndUnstable) {
            writeChar(ch);
        }
        text.remove_prefix(copied + tailAndUnstable.size());
    }
}

void Normalization::flush() {
    if (const PbChar high = std::exchange(highSurrogate_, 0)) {
        decompose(high);
    }
    closeSegment();
    finishComposing();
}

void Normalization::consume(size_t count) {
    consumed_ += count;
    // Waiting for half keeps many small reads of a long text linear.
    if (consumed_ >= output_.size() / 2) {
        output_.erase(0, std::exchange(consumed_, 0));
    }
}

// A surrogate that is no half of a pair stays where it is, as a character of class 0 that composes with nothing, so
// that its neighbours do not join across it.
void Normalization::writeChar(PbChar ch) {
    const PbChar high = std::exchange(highSurrogate_, 0);
    if (high && isLowSurrogate(ch)) {
        decompose(joinSurrogates(high, ch));
    } else {
        if (high) {
            decompose(high);
        }
        if (isHighSurrogate(ch)) {
            highSurrogate_ = ch;
        } else if (PB_CHAR_OK(ch)) {
            decompose(ch);
        } else if (standIn_) {
            decompose(*standIn_);
        } else {
            flush();
        }
    }
    if (segment_.size() >= maxHeldBack) {
        closeSegment();
    }
}

void Normalization::decompose(PbChar ch) {
    if (hangul::isSyllable(ch)) {
        const auto [lead, vowel, trail] = hangul::decompose(ch);
        appendDecomposed(lead);
        appendDecomposed(vowel);
        if (trail != hangul::noTrail) {
            appendDecomposed(trail);
        }
        return;
    }
    const Mapping mapping(decompositions[ch]);
    if (mapping.chars.empty() || (mapping.type != PB_UNICODE_CDMT_CANONICAL && !appliesCompatibility())) {
        appendDecomposed(ch);
        return;
    }
    for (const PbChar part : mapping.chars) {
        decompose(part);
    }
}

void Normalization::appendDecomposed(PbChar ch) {
    if (classOf(ch) == 0) {
        closeSegment();
    }
    segment_ += ch;
}

void Normalization::closeSegment() {
    if (!std::ranges::is_sorted(segment_, {}, classOf)) {
        std::ranges::stable_sort(segment_, {}, classOf);
    }
    if (composes()) {
        for (const PbChar ch : segment_) {
            compose(ch);
        }
        if (composing_.size() >= maxHeldBack) {
            finishComposing();
        }
    } else {
        output_ += segment_;
    }
    segment_.clear();
}

void Normalization::compose(PbChar ch) {
    const uint8_t combiningClass = classOf(ch);
    const bool reachesStarter = highestClass_ == 0 || highestClass_ < combiningClass;
    if (const PbChar composite = reachesStarter ? compositeOf(composing_.front(), ch) : 0) {
        composing_.front() = composite;
    } else if (combiningClass == 0) {
        finishComposing();
        composing_ += ch;
        highestClass_ = 0;
    } else {
        composing_ += ch;
        highestClass_ = std::max(highestClass_, combiningClass);
    }
}

void Normalization::finishComposing() {
    output_ += composing_;
    composing_.clear();
    highestClass_ = noStarter;
}

}  // namespace pb::unicode
