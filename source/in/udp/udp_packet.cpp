#include <in/in_udp_packet.h>

#include <pb/pb_buffer.h>
#include <pb/pb_buffer_edit.h>
#include <pb/pb_int.h>
#include <pb/cxx/options.hpp>

struct InUdpPacket : pb::Object<InUdpPacket> {
    Ref<InUdpAddress> remoteAddress;
    Ref<PbBuffer> payload;
};
PB_DEFINE_CLASS(InUdpPacket, inUdpPacket, IN_UDP_PACKET);

PB_DEFINE_REQUIRED(InUdpPacket, inUdpPacketRemoteAddress, inUdpPacketSetRemoteAddress, remoteAddress);
PB_DEFINE_REQUIRED(InUdpPacket, inUdpPacketPayload, inUdpPacketSetPayload, payload);

PB_NEW(InUdpPacket) inUdpPacketCreate(InUdpAddress* remoteAddress) {
    return inUdpPacketCreateWithPayload(remoteAddress, Ref(pbBufferCreate()));
}

PB_NEW(InUdpPacket) inUdpPacketCreateWithPayload(InUdpAddress* remoteAddress, PbBuffer* payload) {
    PB_ASSERT(remoteAddress);
    PB_ASSERT(payload);
    return pb::make<InUdpPacket>(remoteAddress, payload);
}

PB_NEW(InUdpPacket) inUdpPacketCreateWithPayloadBytes(InUdpAddress* remoteAddress, const uint8_t* bytes,
                                                      int64_t byteCount) {
    return inUdpPacketCreateWithPayload(remoteAddress, Ref(pbBufferCreateFromBytesCopy(bytes, byteCount)));
}

PB_NEW(InUdpPacket) inUdpPacketCreateFrom(InUdpPacket* source) {
    return pb::copy(source);
}

int64_t inUdpPacketPayloadLength(InUdpPacket* packet) {
    PB_ASSERT(packet);
    return pbBufferLength(packet->payload);
}

void inUdpPacketSetPayloadBytes(InUdpPacket** packet, const uint8_t* bytes, int64_t byteCount) {
    inUdpPacketSetPayload(packet, Ref(pbBufferCreateFromBytesCopy(bytes, byteCount)));
}

void inUdpPacketSetPayloadLeading(InUdpPacket** packet, PbBuffer* buf, int64_t byteCount) {
    inUdpPacketSetPayloadInner(packet, buf, 0, byteCount);
}

void inUdpPacketSetPayloadTrailing(InUdpPacket** packet, PbBuffer* buf, int64_t byteCount) {
    PB_ASSERT_AS(PB_INT_SUB_OK(pbBufferLength(buf), byteCount), "PB_INT_SUB_OK( pbBufferLength( buf ), byteCount )");
    inUdpPacketSetPayloadInner(packet, buf, pbBufferLength(buf) - byteCount, byteCount);
}

void inUdpPacketSetPayloadInner(InUdpPacket** packet, PbBuffer* buf, int64_t byteOffset, int64_t byteCount) {
    Ref slice = pbBufferCreate();
    pbBufferAppendInner(slice.slot(), buf, byteOffset, byteCount);
    inUdpPacketSetPayload(packet, slice);
}

void inUdpPacketSetPayloadOuter(InUdpPacket** packet, PbBuffer* buf, int64_t byteOffset, int64_t byteCount) {
    Ref slice = pbBufferCreate();
    pbBufferAppendOuter(slice.slot(), buf, byteOffset, byteCount);
    inUdpPacketSetPayload(packet, slice);
}
