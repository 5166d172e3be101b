#include <pb/pb_byte_sink.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>

#include "io/sink.hpp"

struct PbByteSink : pb::Object<PbByteSink>, pb::UnitSink<uint8_t> {
    using UnitSink::UnitSink;
};
PB_DEFINE_CLASS(PbByteSink, pbByteSink, PB_BYTE_SINK);

namespace {

std::span<const uint8_t> bytesOrNone(PbBuffer* buf) {
    return buf ? pb::bytes(buf) : std::span<const uint8_t>();
}

}  // namespace

PB_NEW(PbByteSink) pb___ByteSinkCreate(PbByteSinkWriteFunc writeFunc, PbByteSinkFlushFunc flushFunc, PbObj* closure) {
    return pb::make<PbByteSink>(writeFunc, flushFunc, closure);
}

bool pbByteSinkError(PbByteSink* bs) {
    PB_ASSERT(bs);
    return bs->error();
}

bool pbByteSinkWrite(PbByteSink* bs, PbBuffer* buf) {
    PB_ASSERT(bs);
    return bs->writeAll(pb::bytes(buf));
}

bool pbByteSinkWriteLeading(PbByteSink* bs, PbBuffer* buf, int64_t byteCount) {
    return pbByteSinkWriteInner(bs, buf, 0, byteCount);
}

bool pbByteSinkWriteTrailing(PbByteSink* bs, PbBuffer* buf, int64_t byteCount) {
    PB_ASSERT(bs);
    return bs->writeTrailing(pb::bytes(buf), byteCount);
}

bool pbByteSinkWriteInner(PbByteSink* bs, PbBuffer* buf, int64_t byteOffset, int64_t byteCount) {
    PB_ASSERT(bs);
    return bs->writeInner(bytesOrNone(buf), byteOffset, byteCount);
}

bool pbByteSinkWriteOuter(PbByteSink* bs, PbBuffer* buf, int64_t byteOffset, int64_t byteCount) {
    PB_ASSERT(bs);
    return bs->writeOuter(bytesOrNone(buf), byteOffset, byteCount);
}

bool pbByteSinkWriteBytes(PbByteSink* bs, const uint8_t* bytes, int64_t byteCount) {
    PB_ASSERT(bs);
    return bs->writeArray(bytes, byteCount);
}

bool pbByteSinkFlush(PbByteSink* bs) {
    PB_ASSERT(bs);
    return bs->flush();
}
