#include <pb/pb_byte_source.h>

#include <pb/pb_buffer.h>
#include <pb/cxx/object.hpp>

#include "io/source.hpp"

struct PbByteSource : pb::Object<PbByteSource>, pb::UnitSource<uint8_t> {
    using UnitSource::UnitSource;
};
PB_DEFINE_CLASS(PbByteSource, pbByteSource, PB_BYTE_SOURCE);

PB_NEW(PbByteSource) pb___ByteSourceCreate(PbByteSourceReadFunc readFunc, PbByteSourceSkipFunc skipFunc,
                                           PbObj* closure) {
    return pb::make<PbByteSource>(readFunc, skipFunc, closure);
}

bool pbByteSourceEnd(PbByteSource* bs) {
    PB_ASSERT(bs);
    return bs->end();
}

bool pbByteSourceError(PbByteSource* bs) {
    PB_ASSERT(bs);
    return bs->error();
}

int64_t pbByteSourceRead(PbByteSource* bs, PbBuffer** buffer, int64_t maxByteCount) {
    PB_ASSERT(bs);
    PB_ASSERT(buffer);
    PB_ASSERT(*buffer);
    return bs->readChunks(maxByteCount,
                          [=](const uint8_t* bytes, int64_t count) { pbBufferAppendBytes(buffer, bytes, count); });
}

int64_t pbByteSourceReadBytes(PbByteSource* bs, uint8_t* bytes, int64_t maxByteCount) {
    PB_ASSERT(bs);
    return maxByteCount == 0 ? 0 : bs->readArray(bytes, maxByteCount);
}

int64_t pbByteSourceSkip(PbByteSource* bs, int64_t maxByteCount) {
    PB_ASSERT(bs);
    return bs->skip(maxByteCount);
}
