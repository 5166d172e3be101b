/*
 * Ends each line with a fixed newline and passes both on to a character sink. The line sink made
 * here carries the object as its closure, from which the write and flush callbacks recover it.
 */
#include <pb/pb_nlf_line_sink.h>

#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>

struct PbNlfLineSink : pb::Object<PbNlfLineSink> {
    Ref<PbCharSink> dest;
    int64_t nlfFlags;
    // Computed from nlfFlags, so it must be declared after that field. If several flags are set,
    // the lowest one decides.
    Ref<PbString> newline = pbNlfFlagsNlfString(nlfFlags);
};
PB_DEFINE_CLASS(PbNlfLineSink, pbNlfLineSink, PB_NLF_LINE_SINK);

namespace {

bool writeLine(PbObj* closure, PbString* line) {
    const PbNlfLineSink* nls = pbNlfLineSinkFrom(closure);
    return pbCharSinkWrite(nls->dest, line) &&
           std::ranges::all_of(pb::chars(nls->newline), [=](PbChar ch) { return pbCharSinkWriteChar(nls->dest, ch); });
}

bool flush(PbObj* closure) {
    return pbCharSinkFlush(pbNlfLineSinkFrom(closure)->dest);
}

}  // namespace

PB_NEW(PbNlfLineSink) pbNlfLineSinkCreate(PbCharSink* dest, int64_t nlfFlags) {
    PB_ASSERT(dest);
    return pb::make<PbNlfLineSink>(dest, pbNlfFlagsNormalize(nlfFlags));
}

PB_NEW(PbLineSink) pbNlfLineSinkLineSink(PbNlfLineSink* nls) {
    PB_ASSERT(nls);
    return pb___LineSinkCreate(writeLine, flush, pb::obj(nls));
}

int64_t pbNlfLineSinkNlfFlags(PbNlfLineSink* nls) {
    PB_ASSERT(nls);
    return nls->nlfFlags;
}
