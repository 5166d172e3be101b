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

void pbStringDelimitedAppend(PbString** dest, PbString* src, PbString* delimiter) {
    addDelimited<pbStringAppend>(dest, src, delimiter);
}

void pbStringDelimitedAppendCstr(PbString** dest, const char* src, int64_t srcLength, const char* delimiter,
                                 int64_t delimiterLength) {
    pbStringDelimitedAppend(dest, text(src, srcLength), text(delimiter, delimiterLength));
}

void pbStringDelimitedAppendCstrSource(PbString** dest, const char* src, int64_t srcLength, PbString* delimiter) {
    pbStringDelimitedAppend(dest, text(src, srcLength), delimiter);
}

void pbStringDelimitedAppendCstrDelimiter(PbString** dest, PbString* src, const char* delimiter,
                                          int64_t delimiterLength) {
    pbStringDelimitedAppend(dest, src, text(delimiter, delimiterLength));
}

void pbStringDelimitedAppendWcstr(PbString** dest, const wchar_t* src, int64_t srcLength, const wchar_t* delimiter,
                                  int64_t delimiterLength) {
    pbStringDelimitedAppend(dest, text(src, srcLength), text(delimiter, delimiterLength));
}

void pbStringDelimitedAppendWcstrSource(PbString** dest, const wchar_t* src, int64_t srcLength, PbString* delimiter) {
    pbStringDelimitedAppend(dest, text(src, srcLength), delimiter);
}

void pbStringDelimitedAppendWcstrDelimiter(PbString** dest, PbString* src, const wchar_t* delimiter,
                                           int64_t delimiterLength) {
    pbStringDelimitedAppend(dest, src, text(delimiter, delimiterLength));
}

void pbStringDelimitedAppendCharDelimiter(PbString** dest, PbString* src, PbChar delimiter) {
    pbStringDelimitedAppend(dest, src, text(&delimiter, 1));
}

void pbStringDelimitedAppendCharsDelimiter(PbString** dest, PbString* src, const PbChar* delimiter,
                                           int64_t delimiterLength) {
    pbStringDelimitedAppend(dest, src, text(delimiter, delimiterLength));
}

void pbStringDelimitedPrepend(PbString** dest, PbString* src, PbString* delimiter) {
    addDelimited<pbStringPrepend>(dest, src, delimiter);
}

void pbStringDelimitedPrependCstr(PbString** dest, const char* src, int64_t srcLength, const char* delimiter,
                                  int64_t delimiterLength) {
    pbStringDelimitedPrepend(dest, text(src, srcLength), text(delimiter, delimiterLength));
}

void pbStringDelimitedPrependCstrSource(PbString** dest, const char* src, int64_t srcLength, PbString* delimiter) {
    pbStringDelimitedPrepend(dest, text(src, srcLength), delimiter);
}

void pbStringDelimitedPrependCstrDelimiter(PbString** dest, PbString* src, const char* delimiter,
                                           int64_t delimiterLength) {
    pbStringDelimitedPrepend(dest, src, text(delimiter, delimiterLength));
}

void pbStringDelimitedPrependWcstr(PbString** dest, const wchar_t* src, int64_t srcLength, const wchar_t* delimiter,
                                   int64_t delimiterLength) {
    pbStringDelimitedPrepend(dest, text(src, srcLength), text(delimiter, delimiterLength));
}

void pbStringDelimitedPrependWcstrSource(PbString** dest, const wchar_t* src, int64_t srcLength, PbString* delimiter) {
    pbStringDelimitedPrepend(dest, text(src, srcLength), delimiter);
}

void pbStringDelimitedPrependWcstrDelimiter(PbString** dest, PbString* src, const wchar_t* delimiter,
                                            int64_t delimiterLength) {
    pbStringDelimitedPrepend(dest, src, text(delimiter, delimiterLength));
}

void pbStringDelimitedPrependCharDelimiter(PbString** dest, PbString* src, PbChar delimiter) {
    pbStringDelimitedPrepend(dest, src, text(&delimiter, 1));
}

void pbStringDelimitedPrependCharsDelimiter(PbString** dest, PbString* src, const PbChar* delimiter,
                                            int64_t delimiterLength) {
    pbStringDelimitedPrepend(dest, src, text(delimiter, delimiterLength));
}
