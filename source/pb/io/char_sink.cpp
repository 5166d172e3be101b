#include <pb/pb_char_sink.h>

#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include "base/forms.hpp"
#include "io/sink.hpp"

struct PbCharSink : pb::Object<PbCharSink>, pb::UnitSink<PbChar> {
    using UnitSink::UnitSink;
};
PB_DEFINE_CLASS(PbCharSink, pbCharSink, PB_CHAR_SINK);

namespace {

std::u32string_view charsOrNone(PbString* pbs) {
    return pbs ? pb::chars(pbs) : std::u32string_view();
}

}  // namespace

PB_NEW(PbCharSink) pb___CharSinkCreate(PbCharSinkWriteFunc writeFunc, PbCharSinkFlushFunc flushFunc, PbObj* closure) {
    return pb::make<PbCharSink>(writeFunc, flushFunc, closure);
}

bool pbCharSinkError(PbCharSink* cs) {
    PB_ASSERT(cs);
    return cs->error();
}

bool pbCharSinkWrite(PbCharSink* cs, PbString* pbs) {
    PB_ASSERT(cs);
    return cs->writeAll(pb::chars(pbs));
}

bool pbCharSinkWriteLeading(PbCharSink* cs, PbString* pbs, int64_t charCount) {
    return pbCharSinkWriteInner(cs, pbs, 0, charCount);
}

bool pbCharSinkWriteTrailing(PbCharSink* cs, PbString* pbs, int64_t charCount) {
    PB_ASSERT(cs);
    return cs->writeTrailing(pb::chars(pbs), charCount);
}

bool pbCharSinkWriteInner(PbCharSink* cs, PbString* pbs, int64_t charOffset, int64_t charCount) {
    PB_ASSERT(cs);
    return cs->writeInner(charsOrNone(pbs), charOffset, charCount);
}

bool pbCharSinkWriteOuter(PbCharSink* cs, PbString* pbs, int64_t charOffset, int64_t charCount) {
    PB_ASSERT(cs);
    return cs->writeOuter(charsOrNone(pbs), charOffset, charCount);
}

bool pbCharSinkWriteChars(PbCharSink* cs, const PbChar* chars, int64_t charCount) {
    PB_ASSERT(cs);
    return cs->writeArray(chars, charCount);
}

bool pbCharSinkWriteChar(PbCharSink* cs, PbChar ch) {
    return pbCharSinkWriteChars(cs, &ch, 1);
}

bool pbCharSinkWriteCstr(PbCharSink* cs, const char* cstr, int64_t length) {
    return pbCharSinkWrite(cs, Ref(pbStringCreateFromCstr(cstr, length)));
}

bool pbCharSinkWriteWcstr(PbCharSink* cs, const wchar_t* wcstr, int64_t length) {
    return pbCharSinkWrite(cs, Ref(pbStringCreateFromWcstr(wcstr, length)));
}

PB_DEFINE_FORMAT_FORMS(
    pbCharSinkWriteFormat,
    pbCharSinkWriteFormatCstr,
    pbCharSinkWriteFormatWcstr,
    bool,
    pbCharSinkWrite,
    (PbCharSink* cs),
    (cs, text));

bool pbCharSinkFlush(PbCharSink* cs) {
    PB_ASSERT(cs);
    return cs->flush();
}
