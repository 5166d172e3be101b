/*
 * Serves a string's characters through a char source, keeping the read position in the closure
 * object. Sources made from one PbStringCharSource therefore share that position and continue
 * where the other stopped.
 */
#include <pb/pb_string_char_source.h>

#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

struct PbStringCharSource : pb::Object<PbStringCharSource> {
    Ref<PbString> string;
    int64_t offset = 0;
};
PB_DEFINE_CLASS(PbStringCharSource, pbStringCharSource, PB_STRING_CHAR_SOURCE);

namespace {

bool readChars(PbObj* closure, PbChar* chars, int64_t maxCharCount, int64_t* charCount) {
    PbStringCharSource* scs = pbStringCharSourceFrom(closure);
    *charCount = static_cast<int64_t>(pb::chars(scs->string).copy(chars, maxCharCount, scs->offset));
    // Advances by the count copied, not the count asked for: if 3 then 2 characters are copied,
    // offset is 5.
    scs->offset += *charCount;
    return true;
}

}  // namespace

PB_NEW(PbStringCharSource) pbStringCharSourceCreate(PbString* src) {
    PB_ASSERT(src);
    return pb::make<PbStringCharSource>(src);
}

PB_NEW(PbCharSource) pbStringCharSourceCharSource(PbStringCharSource* scs) {
    PB_ASSERT(scs);
    return pb___CharSourceCreate(readChars, pb::obj(scs));
}

PB_NEW(PbString) pbStringCharSourceString(PbStringCharSource* scs) {
    PB_ASSERT(scs);
    // The whole string, however much has been read.
    return scs->string;
}
