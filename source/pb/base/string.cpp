#include "base/string.hpp"

#include <pb/pb_chars.h>

#include "runtime/components.hpp"

PB_DEFINE_CLASS(PbString, pbString, PB_STRING);

namespace {

constinit pb::Global<PbString> emptyString;

template <auto convert>
Ref<PbString> fromText(const auto* src, int64_t srcLength) {
    return PbString::converted(
        [&](PbChar* dest, int64_t destLength) { return convert(dest, destLength, src, srcLength); });
}

template <class Unit, auto convert>
Unit* toText(PbString* pbs, bool nulTerminate, int64_t* length) {
    PB_ASSERT(pbs);
    const int64_t units = convert(nullptr, 0, pbs->data(), pbs->length(), nulTerminate);
    if (length) {
        *length = units;
    }
    if (units == 0) {
        return nullptr;
    }
    auto* const text = static_cast<Unit*>(pbMemAllocN(units, sizeof(Unit)));
    convert(text, units, pbs->data(), pbs->length(), nulTerminate);
    return text;
}

void checkChars(const PbChar* src, int64_t srcLength) {
    PB_ASSERT_AS(pbCharsAllOk(src, srcLength), "pbCharsAllOk( src, srcLength )");
}

}  // namespace

void pb___StringStartup() {
    emptyString = pb::make<PbString>();
}

void pb___StringShutdown() {
    emptyString = nullptr;
}

PB_NEW(PbString) pbStringCreate() {
    return emptyString.get();
}

PB_NEW(PbString) pbStringCreateFromAscii(const char* src, int64_t srcLength) {
    return fromText<pbCharsConvertFromAscii>(src, srcLength);
}

PB_NEW(PbString) pbStringCreateFromUtf8(const char* src, int64_t srcLength) {
    constexpr int64_t longText = 4096;
    if (srcLength < longText) {
        return fromText<pbCharsConvertFromUtf8>(src, srcLength);
    }
    // Measuring would take as long as decoding, and there cannot be more characters than bytes.
    Ref string = pb::make<PbString>();
    string->keep(0, pbCharsConvertFromUtf8(string->extend(srcLength), srcLength, src, srcLength));
    return string;
}

PB_NEW(PbString) pbStringCreateFromCstr(const char* src, int64_t srcLength) {
    return pbStringCreateFromUtf8(src, srcLength);
}

PB_NEW(PbString) pbStringCreateFromWcstr(const wchar_t* src, int64_t srcLength) {
    return fromText<pbCharsConvertFromWcstr>(src, srcLength);
}

PB_NEW(PbString) pbStringCreateFromCharsCopy(const PbChar* src, int64_t srcLength) {
    checkChars(src, srcLength);
    if (srcLength == 0) {
        return pbStringCreate();
    }
    return pb::make<PbString>(std::u32string_view(src, static_cast<size_t>(srcLength)));
}

PB_NEW(PbString) pbStringCreateFromCharsUse(PbChar* src, int64_t srcLength) {
    checkChars(src, srcLength);
    if (srcLength == 0) {
        return pbStringCreate();
    }
    return pb::make<PbString>(src, srcLength);
}

char* pbStringConvertToAscii(PbString* pbs, bool nulTerminate, int64_t* length) {
    return toText<char, pbCharsConvertToAscii>(pbs, nulTerminate, length);
}

char* pbStringConvertToUtf8(PbString* pbs, bool nulTerminate, int64_t* length) {
    return toText<char, pbCharsConvertToUtf8>(pbs, nulTerminate, length);
}

char* pbStringConvertToCstr(PbString* pbs, bool nulTerminate, int64_t* length) {
    return pbStringConvertToUtf8(pbs, nulTerminate, length);
}

wchar_t* pbStringConvertToWcstr(PbString* pbs, bool nulTerminate, int64_t* length) {
    return toText<wchar_t, pbCharsConvertToWcstr>(pbs, nulTerminate, length);
}

int64_t pbStringLength(PbString* pbs) {
    PB_ASSERT(pbs);
    return pbs->length();
}

PbChar pbStringCharAt(PbString* pbs, int64_t idx) {
    PB_ASSERT(pbs);
    PB_ASSERT(idx >= 0);
    PB_ASSERT_AS(idx < pbs->length(), "idx < pbs->length");
    return pbs->data()[idx];
}

const PbChar* pbStringBacking(PbString* pbs) {
    PB_ASSERT(pbs);
    return pbs->data();
}

PbChar* pbStringMutableBacking(PbString** pbs) {
    pb::checkReference(pbs);
    return pb::unshare(pbs).data();
}
