#include <pb/pb_string.h>

#include "base/decoded_text.hpp"
#include "base/format.hpp"
#include "base/string.hpp"

PB_NEW(PbString) pbStringCreateFromFormatArgList(PbString* format, va_list args) {
    PB_ASSERT(format);
    return pb::formatArgList(format->view(), args);
}

PB_NEW(PbString) pbStringCreateFromFormatCstrArgList(const char* format, int64_t formatLength, va_list args) {
    return pb::formatArgList(pb::DecodedText(format, formatLength), args);
}

PB_NEW(PbString) pbStringCreateFromFormatWcstrArgList(const wchar_t* format, int64_t formatLength, va_list args) {
    return pb::formatArgList(pb::DecodedText(format, formatLength), args);
}

// Prepending and appending from an argument list are insertions at an end, beside the others in string_insert.cpp.

void pbStringInsertFormatArgList(PbString** dest, int64_t idx, PbString* format, va_list args) {
    pbStringInsert(dest, idx, Ref(pbStringCreateFromFormatArgList(format, args)));
}

void pbStringInsertFormatCstrArgList(PbString** dest, int64_t idx, const char* format, int64_t formatLength,
                                     va_list args) {
    pbStringInsert(dest, idx, Ref(pbStringCreateFromFormatCstrArgList(format, formatLength, args)));
}

void pbStringInsertFormatWcstrArgList(PbString** dest, int64_t idx, const wchar_t* format, int64_t formatLength,
                                      va_list args) {
    pbStringInsert(dest, idx, Ref(pbStringCreateFromFormatWcstrArgList(format, formatLength, args)));
}

PB_NEW(PbString) pbStringCreateFromFormat(PbString* format, ...) {
    va_list args;
    va_start(args, format);
    Ref result = pbStringCreateFromFormatArgList(format, args);
    va_end(args);
    return result;
}

PB_NEW(PbString) pbStringCreateFromFormatCstr(const char* format, int64_t formatLength, ...) {
    va_list args;
    va_start(args, formatLength);
    Ref result = pbStringCreateFromFormatCstrArgList(format, formatLength, args);
    va_end(args);
    return result;
}

PB_NEW(PbString) pbStringCreateFromFormatWcstr(const wchar_t* format, int64_t formatLength, ...) {
    va_list args;
    va_start(args, formatLength);
    Ref result = pbStringCreateFromFormatWcstrArgList(format, formatLength, args);
    va_end(args);
    return result;
}

void pbStringInsertFormat(PbString** dest, int64_t idx, PbString* format, ...) {
    va_list args;
    va_start(args, format);
    pbStringInsertFormatArgList(dest, idx, format, args);
    va_end(args);
}

void pbStringInsertFormatCstr(PbString** dest, int64_t idx, const char* format, int64_t formatLength, ...) {
    va_list args;
    va_start(args, formatLength);
    pbStringInsertFormatCstrArgList(dest, idx, format, formatLength, args);
    va_end(args);
}

void pbStringInsertFormatWcstr(PbString** dest, int64_t idx, const wchar_t* format, int64_t formatLength, ...) {
    va_list args;
    va_start(args, formatLength);
    pbStringInsertFormatWcstrArgList(dest, idx, format, formatLength, args);
    va_end(args);
}

void pbStringPrependFormat(PbString** dest, PbString* format, ...) {
    va_list args;
    va_start(args, format);
    pbStringPrependFormatArgList(dest, format, args);
    va_end(args);
}

void pbStringPrependFormatCstr(PbString** dest, const char* format, int64_t formatLength, ...) {
    va_list args;
    va_start(args, formatLength);
    pbStringPrependFormatCstrArgList(dest, format, formatLength, args);
    va_end(args);
}

void pbStringPrependFormatWcstr(PbString** dest, const wchar_t* format, int64_t formatLength, ...) {
    va_list args;
    va_start(args, formatLength);
    pbStringPrependFormatWcstrArgList(dest, format, formatLength, args);
    va_end(args);
}

void pbStringAppendFormat(PbString** dest, PbString* format, ...) {
    va_list args;
    va_start(args, format);
    pbStringAppendFormatArgList(dest, format, args);
    va_end(args);
}

void pbStringAppendFormatCstr(PbString** dest, const char* format, int64_t formatLength, ...) {
    va_list args;
    va_start(args, formatLength);
    pbStringAppendFormatCstrArgList(dest, format, formatLength, args);
    va_end(args);
}

void pbStringAppendFormatWcstr(PbString** dest, const wchar_t* format, int64_t formatLength, ...) {
    va_list args;
    va_start(args, formatLength);
    pbStringAppendFormatWcstrArgList(dest, format, formatLength, args);
    va_end(args);
}
