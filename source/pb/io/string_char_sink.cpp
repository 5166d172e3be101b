/*
 * Gathers the characters written through a char sink into one string, which can be fetched at any
 * time. The sink's closure is the PbStringCharSink itself, so sinks made from the same object
 * append to the same string.
 */
#include <pb/pb_string_char_sink.h>

#include <pb/pb_string.h>
#include <pb/cxx/object.hpp>

#include "io/sink.hpp"

struct PbStringCharSink : pb::Object<PbStringCharSink> {
    Ref<PbString> dest = pbStringCreate();
};
PB_DEFINE_CLASS(PbStringCharSink, pbStringCharSink, PB_STRING_CHAR_SINK);

namespace {

bool append(PbObj* closure, const PbChar* chars, int64_t charCount) {
    pbStringAppendChars(pbStringCharSinkFrom(closure)->dest.slot(), chars, charCount);
    return true;
}

}  // namespace

PB_NEW(PbStringCharSink) pbStringCharSinkCreate() {
    return pb::make<PbStringCharSink>();
}

PB_NEW(PbCharSink) pbStringCharSinkCharSink(PbStringCharSink* scs) {
    PB_ASSERT(scs);
    // append stores characters at once, so a flush has nothing to do.
    return pb___CharSinkCreate(append, pb::flushNothing, pb::obj(scs));
}

PB_NEW(PbString) pbStringCharSinkString(PbStringCharSink* scs) {
    PB_ASSERT(scs);
    return scs->dest;
}
