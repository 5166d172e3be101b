#include <pb/pb_string_edit.h>

#include <pb/pb_string.h>

namespace {

using Add = void(PbString** dest, PbString* src);

template <Add add>
void addDelimited(PbString** dest, PbString* src, PbString* delimiter) {
    PB_ASSERT(dest);
    PB_ASSERT(*dest);
    PB_ASSERT(delimiter);
    // The source may be the string itself, and must not gain the delimiter then.
    const Ref held = src;
    if (pbStringLength(*dest) > 0) {
        add(dest, delimiter);
    }
    add(dest, held);
}

Ref<PbString> text(const char* narrow, int64_t length) {
    return pbStringCreateFromCstr(narrow, length);
}

Ref<PbString> text(const wchar_t* wide, int64_t length) {
    return pbStringCreateFromWcstr(wide, length);
}

Ref<PbString> text(const PbChar* chars, int64_t length) {
    return pbStringCreateFromCharsCopy(chars, length);
}

}  // namespace

// clang-format off
/// Defines the members of a verb that take narrow or wide text.
#define DEFINE_TEXT_FORMS(Verb, Form, Char)                                                                       \
    void pbStringDelimited##Verb##Form(PbString** dest, const Char* src, int64_t srcLength, const Char* delimiter, \
                                       int64_t delimiterLength) {                                                 \
        pbStringDelimited##Verb(dest, text(src, srcLength), text(delimiter, delimiterLength));                    \
    }                                                                                                             \
    void pbStringDelimited##Verb##Form##Source(PbString** dest, const Char* src, int64_t srcLength,               \
                                               PbString* delimiter) {                                             \
        pbStringDelimited##Verb(dest, text(src, srcLength), delimiter);                                           \
    }                                                                                                             \
    void pbStringDelimited##Verb##Form##Delimiter(PbString** dest, PbString* src, const Char* delimiter,          \
                                                  int64_t delimiterLength) {                                      \
        pbStringDelimited##Verb(dest, src, text(delimiter, delimiterLength));                                     \
    }

/// Defines every member of a verb, which adds the source with `pbString` + Verb.
#define DEFINE_DELIMITED(Verb)                                                                                    \
    void pbStringDelimited##Verb(PbString** dest, PbString* src, PbString* delimiter) {                           \
        addDelimited<pbString##Verb>(dest, src, delimiter);                                                       \
    }                                                                                                             \
    DEFINE_TEXT_FORMS(Verb, Cstr, char)                                                                           \
    DEFINE_TEXT_FORMS(Verb, Wcstr, wchar_t)                                                                       \
    void pbStringDelimited##Verb##CharDelimiter(PbString** dest, PbString* src, PbChar delimiter) {               \
        pbStringDelimited##Verb(dest, src, text(&delimiter, 1));                                                  \
    }                                                                                                             \
    void pbStringDelimited##Verb##CharsDelimiter(PbString** dest, PbString* src, const PbChar* delimiter,         \
                                                 int64_t delimiterLength) {                                       \
        pbStringDelimited##Verb(dest, src, text(delimiter, delimiterLength));                                     \
    }

DEFINE_DELIMITED(Append)
DEFINE_DELIMITED(Prepend)
// clang-format on
