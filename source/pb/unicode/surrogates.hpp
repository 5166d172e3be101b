/// The pairs of surrogates by which UTF-16 writes the characters beyond U+FFFF.
#pragma once

#include <pb/pb_api.h>

namespace pb::unicode {

constexpr PbChar firstHighSurrogate = 0xD800;
constexpr PbChar firstLowSurrogate = 0xDC00;
constexpr PbChar firstSupplementary = 0x10000;
constexpr PbChar surrogateCount = 0x400;

constexpr bool isHighSurrogate(PbChar ch) {
    return ch >= firstHighSurrogate && ch < firstHighSurrogate + surrogateCount;
}

constexpr bool isLowSurrogate(PbChar ch) {
    return ch >= firstLowSurrogate && ch < firstLowSurrogate + surrogateCount;
}

/// Surrogates are halves of a pair in UTF-16 and characters nowhere: no UTF may hold one alone.
constexpr bool isSurrogate(PbChar ch) {
    return ch >= firstHighSurrogate && ch < firstLowSurrogate + surrogateCount;
}

constexpr PbChar highSurrogateOf(PbChar ch) {
    return firstHighSurrogate + (ch - firstSupplementary) / surrogateCount;
}

constexpr PbChar lowSurrogateOf(PbChar ch) {
    return firstLowSurrogate + (ch - firstSupplementary) % surrogateCount;
}

constexpr PbChar joinSurrogates(PbChar high, PbChar low) {
    return firstSupplementary + (high - firstHighSurrogate) * surrogateCount + (low - firstLowSurrogate);
}

}  // namespace pb::unicode
