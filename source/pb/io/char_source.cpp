#include <pb/pb_char_source.h>

#include <pb/pb_string.h>
#include <pb/cxx/object.hpp>

#include "io/source.hpp"

struct PbCharSource : pb::Object<PbCharSource>, pb::UnitSource<PbChar> {
    using UnitSource::UnitSource;
};
PB_DEFINE_CLASS(PbCharSource, pbCharSource, PB_CHAR_SOURCE);

PB_NEW(PbCharSource) pb___CharSourceCreate(PbCharSourceReadFunc readFunc, PbObj* closure) {
    return pb::make<PbCharSource>(readFunc, nullptr, closure);
}

bool pbCharSourceEnd(PbCharSource* cs) {
    PB_ASSERT(cs);
    return cs->end();
}

bool pbCharSourceError(PbCharSource* cs) {
    PB_ASSERT(cs);
    return cs->error();
}

int64_t pbCharSourceRead(PbCharSource* cs, PbString** pbs, int64_t maxCharCount) {
    PB_ASSERT(cs);
    PB_ASSERT(pbs);
    PB_ASSERT(*pbs);
    return cs->readChunks(maxCharCount,
                          [=](const PbChar* chars, int64_t count) { pbStringAppendChars(pbs, chars, count); });
}

int64_t pbCharSourceReadChars(PbCharSource* cs, PbChar* chars, int64_t maxCharCount) {
    PB_ASSERT(cs);
    return cs->readArray(chars, maxCharCount);
}
