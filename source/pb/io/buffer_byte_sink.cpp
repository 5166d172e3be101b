#include <pb/pb_buffer_byte_sink.h>

#include <pb/pb_buffer.h>
#include <pb/cxx/object.hpp>

#include "io/sink.hpp"

struct PbBufferByteSink : pb::Object<PbBufferByteSink> {
    Ref<PbBuffer> buffer = pbBufferCreate();
};
PB_DEFINE_CLASS(PbBufferByteSink, pbBufferByteSink, PB_BUFFER_BYTE_SINK);

namespace {

bool append(PbObj* closure, const uint8_t* bytes, int64_t byteCount) {
    Ref<PbBuffer>& buffer = pbBufferByteSinkFrom(closure)->buffer;
    if (pbBufferSpace(buffer) < byteCount) {
        return false;
    }
    pbBufferAppendBytes(buffer.slot(), bytes, byteCount);
    return true;
}

}  // namespace

PB_NEW(PbBufferByteSink) pbBufferByteSinkCreate() {
    return pb::make<PbBufferByteSink>();
}

PB_NEW(PbByteSink) pbBufferByteSinkByteSink(PbBufferByteSink* bbs) {
    PB_ASSERT(bbs);
    return pb___ByteSinkCreate(append, pb::flushNothing, pb::obj(bbs));
}

PB_NEW(PbBuffer) pbBufferByteSinkBuffer(PbBufferByteSink* bbs) {
    PB_ASSERT(bbs);
    return bbs->buffer;
}
