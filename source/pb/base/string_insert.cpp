#include <pb/pb_string_edit.h>

#include <pb/pb_chars.h>
#include <pb/pb_int.h>

#include "base/aliasing.hpp"
#include "base/decoded_text.hpp"
#include "base/string.hpp"

using pb::DecodedText;

namespace {

/// The characters to insert: one stretch, or the two around a range.
struct Source {
    std::u32string_view head;
    std::u32string_view tail;

    int64_t length() const { return std::ssize(head) + std::ssize(tail); }
    void copyTo(PbChar* slots) const { std::ranges::copy(tail, std::ranges::copy(head, slots).out); }
    bool liesIn(const PbString& string) const {
        return pb::overlaps(head.data(), std::ssize(head), string.view()) ||
               pb::overlaps(tail.data(), std::ssize(tail), string.view());
    }
};

Source whole(PbString* src) {
    PB_ASSERT(src);
    return {src->view()};
}

Source inner(PbString* src, int64_t offset, int64_t count) {
    PB_ASSERT(src);
    PB_ASSERT(offset >= 0);
    PB_ASSERT(count >= 0);
    PB_ASSERT_AS(PB_INT_ADD_OK(offset, count), "PB_INT_ADD_OK( offset, count )");
    PB_ASSERT_AS(offset + count <= src->length(), "offset + count <= src->length");
    return {src->view().substr(offset, count)};
}

Source trailing(PbString* src, int64_t count) {
    PB_ASSERT(src);
    PB_ASSERT(count >= 0);
    PB_ASSERT_AS(count <= src->length(), "count <= src->length");
    return inner(src, src->length() - count, count);
}

Source outer(PbString* src, int64_t offset, int64_t count) {
    const std::u32string_view omitted = inner(src, offset, count).head;
    return {{src->view().begin(), omitted.begin()}, {omitted.end(), src->view().end()}};
}

int64_t end(PbString** dest) {
    PB_ASSERT(dest);
    PB_ASSERT(*dest);
    return (*dest)->length();
}

/// Opens a gap for the caller to fill. A shared string is copied around the gap, and so only once.
PbChar* openGap(PbString** dest, int64_t idx, int64_t count) {
    const int64_t length = end(dest);
    PB_ASSERT(idx >= 0);
    PB_ASSERT_AS(idx <= length, "idx <= (*dest)->length");
    PB_ASSERT(count >= 0);
    PB_ASSERT_AS(PB_INT_ADD_OK(length, count), "PB_INT_ADD_OK( (*dest)->length, count )");
    if (count == 0) {
        return nullptr;
    }
    if (!pb::isShared(*dest)) {
        return idx == length ? (*dest)->extend(count) : (*dest)->makeRoom(idx, count);
    }
    Ref copy = pb::make<PbString>();
    PbChar* const gap = std::copy_n((*dest)->data(), idx, copy->extend(length + count));
    std::copy_n((*dest)->data() + idx, length - idx, gap + count);
    pb::assign(dest, std::move(copy));
    return gap;
}

void insert(PbString** dest, int64_t idx, const Source& source) {
    PB_ASSERT(dest);
    PB_ASSERT(*dest);
    // A string that holds its own source becomes shared, and so stays as it is while the result is built.
    const Ref<PbString> held = source.liesIn(**dest) ? *dest : nullptr;
    source.copyTo(openGap(dest, idx, source.length()));
}

Ref<PbString> create(const Source& source) {
    Ref string = pb::make<PbString>();
    source.copyTo(string->extend(source.length()));
    return string;
}

}  // namespace

PB_NEW(PbString) pbStringCreateFrom(PbString* src) {
    return create(whole(src));
}

PB_NEW(PbString) pbStringCreateFromInner(PbString* src, int64_t offset, int64_t count) {
    return create(inner(src, offset, count));
}

PB_NEW(PbString) pbStringCreateFromLeading(PbString* src, int64_t count) {
    return create(inner(src, 0, count));
}

PB_NEW(PbString) pbStringCreateFromTrailing(PbString* src, int64_t count) {
    return create(trailing(src, count));
}

PB_NEW(PbString) pbStringCreateFromOuter(PbString* src, int64_t offset, int64_t count) {
    return create(outer(src, offset, count));
}

void pbStringInsert(PbString** dest, int64_t idx, PbString* src) {
    insert(dest, idx, whole(src));
}

void pbStringInsertInner(PbString** dest, int64_t idx, PbString* src, int64_t offset, int64_t count) {
    insert(dest, idx, inner(src, offset, count));
}

void pbStringInsertLeading(PbString** dest, int64_t idx, PbString* src, int64_t count) {
    insert(dest, idx, inner(src, 0, count));
}

void pbStringInsertTrailing(PbString** dest, int64_t idx, PbString* src, int64_t count) {
    insert(dest, idx, trailing(src, count));
}

void pbStringInsertOuter(PbString** dest, int64_t idx, PbString* src, int64_t offset, int64_t count) {
    insert(dest, idx, outer(src, offset, count));
}

void pbStringInsertChar(PbString** dest, int64_t idx, PbChar ch) {
    pbStringInsertChars(dest, idx, &ch, 1);
}

void pbStringInsertCharRun(PbString** dest, int64_t idx, PbChar ch, int64_t count) {
    PB_ASSERT_AS(count == 0 || PB_CHAR_OK(ch), "count == 0 || PB_CHAR_OK( ch )");
    std::fill_n(openGap(dest, idx, count), count, ch);
}

void pbStringInsertChars(PbString** dest, int64_t idx, const PbChar* chs, int64_t chsLength) {
    PB_ASSERT_AS(pbCharsAllOk(chs, chsLength), "pbCharsAllOk( chs, chsLength )");
    insert(dest, idx, {{chs, static_cast<size_t>(chsLength)}});
}

void pbStringInsertCstr(PbString** dest, int64_t idx, const char* src, int64_t srcLength) {
    insert(dest, idx, {DecodedText(src, srcLength)});
}

void pbStringInsertWcstr(PbString** dest, int64_t idx, const wchar_t* src, int64_t srcLength) {
    insert(dest, idx, {DecodedText(src, srcLength)});
}

void pbStringInsertObj(PbString** dest, int64_t idx, PbObj* obj) {
    pbStringInsert(dest, idx, Ref(pbObjToString(obj)));
}

void pbStringPrepend(PbString** dest, PbString* src) {
    pbStringInsert(dest, 0, src);
}

void pbStringPrependInner(PbString** dest, PbString* src, int64_t offset, int64_t count) {
    pbStringInsertInner(dest, 0, src, offset, count);
}

void pbStringPrependLeading(PbString** dest, PbString* src, int64_t count) {
    pbStringInsertLeading(dest, 0, src, count);
}

void pbStringPrependTrailing(PbString** dest, PbString* src, int64_t count) {
    pbStringInsertTrailing(dest, 0, src, count);
}

void pbStringPrependOuter(PbString** dest, PbString* src, int64_t offset, int64_t count) {
    pbStringInsertOuter(dest, 0, src, offset, count);
}

void pbStringPrependChar(PbString** dest, PbChar ch) {
    pbStringInsertChar(dest, 0, ch);
}

void pbStringPrependCharRun(PbString** dest, PbChar ch, int64_t count) {
    pbStringInsertCharRun(dest, 0, ch, count);
}

void pbStringPrependChars(PbString** dest, const PbChar* chs, int64_t chsLength) {
    pbStringInsertChars(dest, 0, chs, chsLength);
}

void pbStringPrependCstr(PbString** dest, const char* src, int64_t srcLength) {
    pbStringInsertCstr(dest, 0, src, srcLength);
}

void pbStringPrependWcstr(PbString** dest, const wchar_t* src, int64_t srcLength) {
    pbStringInsertWcstr(dest, 0, src, srcLength);
}

void pbStringPrependObj(PbString** dest, PbObj* obj) {
    pbStringInsertObj(dest, 0, obj);
}

void pbStringPrependFormatArgList(PbString** dest, PbString* format, va_list args) {
    pbStringInsertFormatArgList(dest, 0, format, args);
}

void pbStringPrependFormatCstrArgList(PbString** dest, const char* format, int64_t length, va_list args) {
    pbStringInsertFormatCstrArgList(dest, 0, format, length, args);
}

void pbStringPrependFormatWcstrArgList(PbString** dest, const wchar_t* format, int64_t length, va_list args) {
    pbStringInsertFormatWcstrArgList(dest, 0, format, length, args);
}

void pbStringAppend(PbString** dest, PbString* src) {
    pbStringInsert(dest, end(dest), src);
}

void pbStringAppendInner(PbString** dest, PbString* src, int64_t offset, int64_t count) {
    pbStringInsertInner(dest, end(dest), src, offset, count);
}

void pbStringAppendLeading(PbString** dest, PbString* src, int64_t count) {
    pbStringInsertLeading(dest, end(dest), src, count);
}

void pbStringAppendTrailing(PbString** dest, PbString* src, int64_t count) {
    pbStringInsertTrailing(dest, end(dest), src, count);
}

void pbStringAppendOuter(PbString** dest, PbString* src, int64_t offset, int64_t count) {
    pbStringInsertOuter(dest, end(dest), src, offset, count);
}

void pbStringAppendChar(PbString** dest, PbChar ch) {
    pbStringInsertChar(dest, end(dest), ch);
}

void pbStringAppendCharRun(PbString** dest, PbChar ch, int64_t count) {
    pbStringInsertCharRun(dest, end(dest), ch, count);
}

void pbStringAppendChars(PbString** dest, const PbChar* chs, int64_t chsLength) {
    pbStringInsertChars(dest, end(dest), chs, chsLength);
}

void pbStringAppendCstr(PbString** dest, const char* src, int64_t srcLength) {
    pbStringInsertCstr(dest, end(dest), src, srcLength);
}

void pbStringAppendWcstr(PbString** dest, const wchar_t* src, int64_t srcLength) {
    pbStringInsertWcstr(dest, end(dest), src, srcLength);
}

void pbStringAppendObj(PbString** dest, PbObj* obj) {
    pbStringInsertObj(dest, end(dest), obj);
}

void pbStringAppendFormatArgList(PbString** dest, PbString* format, va_list args) {
    pbStringInsertFormatArgList(dest, end(dest), format, args);
}

void pbStringAppendFormatCstrArgList(PbString** dest, const char* format, int64_t length, va_list args) {
    pbStringInsertFormatCstrArgList(dest, end(dest), format, length, args);
}

void pbStringAppendFormatWcstrArgList(PbString** dest, const wchar_t* format, int64_t length, va_list args) {
    pbStringInsertFormatWcstrArgList(dest, end(dest), format, length, args);
}

void pbStringSetCharAt(PbString** pbs, int64_t idx, PbChar ch) {
    const int64_t length = pb::checkReference(pbs).length();
    PB_ASSERT(idx >= -1);
    PB_ASSERT_AS(idx <= length, "idx <= (*pbs)->length");
    PB_ASSERT_AS(PB_CHAR_OK(ch), "PB_CHAR_OK( ch )");
    if (idx == -1) {
        pbStringPrependChar(pbs, ch);
    } else if (idx == length) {
        pbStringAppendChar(pbs, ch);
    } else {
        pb::unshare(pbs).data()[idx] = ch;
    }
}
