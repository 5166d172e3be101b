/// Hangul syllables, which are made of conjoining jamo by arithmetic (The Unicode Standard, section 3.12).
#pragma once

#include <pb/pb_api.h>

namespace pb::unicode::hangul {

constexpr PbChar firstSyllable = 0xAC00;
constexpr PbChar firstLead = 0x1100;
constexpr PbChar firstVowel = 0x1161;
/// Just before the first trailing consonant: stands for a syllable that has none.
constexpr PbChar noTrail = 0x11A7;

constexpr PbChar leadCount = 19;
constexpr PbChar vowelCount = 21;
constexpr PbChar trailCount = 28;

struct Jamo {
    PbChar lead;
    PbChar vowel;
    PbChar trail;
};

constexpr bool isAmong(PbChar ch, PbChar first, PbChar count) {
    return ch >= first && ch < first + count;
}

constexpr bool isSyllable(PbChar ch) {
    return isAmong(ch, firstSyllable, leadCount * vowelCount * trailCount);
}

constexpr Jamo decompose(PbChar syllable) {
    const PbChar index = syllable - firstSyllable;
    return {
        .lead = firstLead + index / trailCount / vowelCount,
        .vowel = firstVowel + index / trailCount % vowelCount,
        .trail = noTrail + index % trailCount,
    };
}

/// The syllable that the two characters make, or 0.
constexpr PbChar compose(PbChar first, PbChar second) {
    if (isAmong(first, firstLead, leadCount) && isAmong(second, firstVowel, vowelCount)) {
        return firstSyllable + ((first - firstLead) * vowelCount + (second - firstVowel)) * trailCount;
    }
    if (isSyllable(first) && decompose(first).trail == noTrail && isAmong(second, noTrail + 1, trailCount - 1)) {
        return first + (second - noTrail);
    }
    return 0;
}

}  // namespace pb::unicode::hangul
