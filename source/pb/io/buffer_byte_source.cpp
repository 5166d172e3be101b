#include <pb/pb_buffer_byte_source.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/object.hpp>

#include <algorithm>

struct PbBufferByteSource : pb::Object<PbBufferByteSource> {
    Ref<PbBuffer> buffer;
    int64_t offset = 0;

    std::span<const uint8_t> take(int64_t maxByteCount) {
        const int64_t count = std::min(maxByteCount, pbBufferLength(buffer) - offset);
        return pb::bytes(buffer).subspan(std::exchange(offset, offset + count), count);
    }
};
PB_DEFINE_CLASS(PbBufferByteSource, pbBufferByteSource, PB_BUFFER_BYTE_SOURCE);

namespace {

bool readBytes(PbObj* closure, uint8_t* bytes, int64_t maxByteCount, int64_t* byteCount) {
    const std::span taken = pbBufferByteSourceFrom(closure)->take(maxByteCount);
    std::ranges::copy(taken, bytes);
    *byteCount = std::ssize(taken);
    return true;
}

bool skipBytes(PbObj* closure, int64_t maxByteCount, int64_t* byteCount) {
    *byteCount = std::ssize(pbBufferByteSourceFrom(closure)->take(maxByteCount));
    return true;
}

}  // namespace

PB_NEW(PbBufferByteSource) pbBufferByteSourceCreate(PbBuffer* src) {
    PB_ASSERT(src);
    return pb::make<PbBufferByteSource>(src);
}

PB_NEW(PbByteSource) pbBufferByteSourceByteSource(PbBufferByteSource* bbs) {
    PB_ASSERT(bbs);
    return pb___ByteSourceCreate(readBytes, skipBytes, pb::obj(bbs));
}

PB_NEW(PbBuffer) pbBufferByteSourceBuffer(PbBufferByteSource* bbs) {
    PB_ASSERT(bbs);
    return bbs->buffer;
}
