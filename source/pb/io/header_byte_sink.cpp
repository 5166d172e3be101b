/*
 * Writes an encoded header to a byte sink at creation, then hands out sinks that pass further
 * bytes and flushes on to that same sink. The header therefore comes before whatever is written
 * through those sinks.
 */
#include <pb/pb_header_byte_sink.h>

#include <pb/pb_byte_sink.h>
#include <pb/cxx/object.hpp>

struct PbHeaderByteSink : pb::Object<PbHeaderByteSink> {
    Ref<PbByteSink> underlying;
    Ref<PbHeader> header;
};
PB_DEFINE_CLASS(PbHeaderByteSink, pbHeaderByteSink, PB_HEADER_BYTE_SINK);

namespace {

bool writeThrough(PbObj* closure, const uint8_t* bytes, int64_t count) {
    return pbByteSinkWriteBytes(pbHeaderByteSinkFrom(closure)->underlying, bytes, count);
}

bool flushThrough(PbObj* closure) {
    return pbByteSinkFlush(pbHeaderByteSinkFrom(closure)->underlying);
}

}  // namespace

PB_NEW(PbHeaderByteSink) pbHeaderByteSinkCreate(PbByteSink* byteSink, PbHeader* header) {
    PB_ASSERT(byteSink);
    // A null header writes nothing and is kept as null, so `pbHeaderByteSinkHasHeader` then
    // answers false.
    if (header) {
        // The sink remembers a failure, and the next write or flush reports it.
        pbByteSinkWrite(byteSink, Ref(pbHeaderEncode(header)));
    }
    return pb::make<PbHeaderByteSink>(byteSink, header);
}

PB_NEW(PbByteSink) pbHeaderByteSinkByteSink(PbHeaderByteSink* sink) {
    PB_ASSERT(sink);
    // The object travels as the closure, from which both callbacks get back to `underlying`.
    return pb___ByteSinkCreate(writeThrough, flushThrough, pb::obj(sink));
}

PB_NEW(PbHeader) pbHeaderByteSinkHeader(PbHeaderByteSink* sink) {
    PB_ASSERT(sink);
    return sink->header;
}

bool pbHeaderByteSinkHasHeader(PbHeaderByteSink* sink) {
    PB_ASSERT(sink);
    return sink->header;
}
