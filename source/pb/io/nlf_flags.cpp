/*
 * Recognises the newlines that a set of flags selects, in characters as well as in UTF-8 bytes.
 * One table holds each newline in both encodings, and templates over the unit type choose between
 * them, so the exported character and byte functions share one algorithm. To split text, a caller
 * skips the non-newline part first and then the newline itself.
 */
#include <pb/pb_nlf_flags.h>

#include <pb/cxx/names.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>

#include "runtime/components.hpp"

namespace {

constexpr pb::Name flagNames[] = {
    PB_NAME(PB_NLF_FLAG_LF), PB_NAME(PB_NLF_FLAG_CR), PB_NAME(PB_NLF_FLAG_CRLF), PB_NAME(PB_NLF_FLAG_NEL),
    PB_NAME(PB_NLF_FLAG_VT), PB_NAME(PB_NLF_FLAG_FF), PB_NAME(PB_NLF_FLAG_LS),   PB_NAME(PB_NLF_FLAG_PS),
};
constinit pb::FlagTable flagTable{flagNames};

struct Newline {
    int64_t flag;
    std::u32string_view chars;
    std::u8string_view utf8;

    // The pointer is never read; its type alone selects the overload, and with it the encoding
    // that is compared.
    std::u32string_view unitsLike(const PbChar*) const { return chars; }
    std::u8string_view unitsLike(const uint8_t*) const { return utf8; }
};

/// In the order of recognition.
constexpr Newline newlines[] = {
    {PB_NLF_FLAG_CRLF, U"\r\n", u8"\r\n"},    {PB_NLF_FLAG_LF, U"\n", u8"\n"},         {PB_NLF_FLAG_CR, U"\r", u8"\r"},
    {PB_NLF_FLAG_NEL, U"\u0085", u8"\u0085"}, {PB_NLF_FLAG_VT, U"\v", u8"\v"},         {PB_NLF_FLAG_FF, U"\f", u8"\f"},
    {PB_NLF_FLAG_LS, U"\u2028", u8"\u2028"},  {PB_NLF_FLAG_PS, U"\u2029", u8"\u2029"},
};

// The first match in table order wins. CRLF stands before CR, so "\r\n" is one newline of two
// units if both flags are set; with the CR flag alone it is a CR, and the "\n" stays behind.
template <class Unit>
const Newline* leadingNewline(const Unit* text, int64_t length, int64_t flags) {
    // Most text is printable ASCII, with which no newline begins.
    if (length == 0 || (*text >= ' ' && *text <= '~')) {
        return nullptr;
    }
    for (const Newline& newline : newlines) {
        const auto units = newline.unitsLike(text);
        // The length test must precede the comparison, which would otherwise read past the end
        // when a lone "\r" is held against CRLF.
        if ((flags & newline.flag) && std::ssize(units) <= length && std::equal(units.begin(), units.end(), text)) {
            return &newline;
        }
    }
    return nullptr;
}

template <class Unit>
int64_t skipNewline(const Unit* text, int64_t length, int64_t flags, int64_t* optionalFlagOut) {
    PB_ASSERT(length >= 0);
    PB_ASSERT(text || length == 0);
    const Newline* newline = leadingNewline(text, length, flags);
    if (optionalFlagOut) {
        *optionalFlagOut = newline ? newline->flag : 0;
    }
    return newline ? std::ssize(newline->unitsLike(text)) : 0;
}

// Gives the index of the first selected newline, or length if there is none: "ab\r\ncd" with CRLF
// gives 2. Single steps are enough in UTF-8 too, because no newline starts with a continuation
// byte.
template <class Unit>
int64_t skipToNewline(const Unit* text, int64_t length, int64_t flags) {
    PB_ASSERT(length >= 0);
    PB_ASSERT(text || length == 0);
    int64_t index = 0;
    while (index < length && !leadingNewline(text + index, length - index, flags)) {
        ++index;
    }
    return index;
}

}  // namespace

PB_DEFINE_COMPONENT(pb___NlfFlags, flagTable);

int64_t pbNlfFlagsNormalize(int64_t flags) {
    return flags & PB_NLF_FLAGS_ALL;
}

PB_DEFINE_NAMES(pbNlfFlagsFromString, pbNlfFlagsToString, pbNlfFlagsNormalize, flagTable);

PB_NEW(PbString) pbNlfFlagsNlfString(int64_t flags) {
    flags = pbNlfFlagsNormalize(flags);
    if (flags == 0) {
        return pbStringCreate();
    }
    // Keeps the lowest set bit alone, so binary 0110 becomes 0010. The result of the search is
    // dereferenced unchecked, so each bit that passes normalization needs an entry in newlines.
    const int64_t lowestFlag = flags & -flags;
    return pb::string(std::ranges::find(newlines, lowestFlag, &Newline::flag)->chars);
}

int64_t pb___NlfFlagsSkipCharsNlf(const PbChar* chs, int64_t length, int64_t flags, int64_t* optionalFlagOut) {
    return skipNewline(chs, length, flags, optionalFlagOut);
}

int64_t pb___NlfFlagsSkipUtf8BytesNlf(const uint8_t* bytes, int64_t length, int64_t flags, int64_t* optionalFlagOut) {
    return skipNewline(bytes, length, flags, optionalFlagOut);
}

int64_t pb___NlfFlagsSkipCharsNonNlf(const PbChar* chs, int64_t length, int64_t flags) {
    return skipToNewline(chs, length, flags);
}

int64_t pb___NlfFlagsSkipUtf8BytesNonNlf(const uint8_t* bytes, int64_t length, int64_t flags) {
    return skipToNewline(bytes, length, flags);
}
