/// A datagram with its sender or its destination; a copy-on-write value.
#pragma once

#include <in/in_udp_address.h>

// Joins one remote address and one payload into a value that can be handed around as a unit.
// Nothing in it says whether the address is a sender or a destination; that depends on whether the
// packet was received or is to be sent. A received packet can therefore become its own answer:
// keep the address and set a new payload.
PB_DECLARE_CLASS(IN_API, InUdpPacket, inUdpPacket);

IN_API PB_NEW(InUdpPacket) inUdpPacketCreate(InUdpAddress* remoteAddress);
IN_API PB_NEW(InUdpPacket) inUdpPacketCreateWithPayload(InUdpAddress* remoteAddress, PbBuffer* payload);
IN_API PB_NEW(InUdpPacket) inUdpPacketCreateWithPayloadBytes(InUdpAddress* remoteAddress, const uint8_t* bytes,
                                                             int64_t byteCount);
IN_API PB_NEW(InUdpPacket) inUdpPacketCreateFrom(InUdpPacket* source);

IN_API PB_NEW(InUdpAddress) inUdpPacketRemoteAddress(InUdpPacket* packet);
// Takes the caller's reference by pointer, as each setter here does, since a change to a shared
// packet has to go into a copy, which then takes its place.
IN_API void inUdpPacketSetRemoteAddress(InUdpPacket** packet, InUdpAddress* remoteAddress);

IN_API PB_NEW(PbBuffer) inUdpPacketPayload(InUdpPacket* packet);
IN_API int64_t inUdpPacketPayloadLength(InUdpPacket* packet);
IN_API void inUdpPacketSetPayload(InUdpPacket** packet, PbBuffer* payload);
IN_API void inUdpPacketSetPayloadBytes(InUdpPacket** packet, const uint8_t* bytes, int64_t byteCount);
IN_API void inUdpPacketSetPayloadLeading(InUdpPacket** packet, PbBuffer* buf, int64_t byteCount);
IN_API void inUdpPacketSetPayloadTrailing(InUdpPacket** packet, PbBuffer* buf, int64_t byteCount);
IN_API void inUdpPacketSetPayloadInner(InUdpPacket** packet, PbBuffer* buf, int64_t byteOffset, int64_t byteCount);
IN_API void inUdpPacketSetPayloadOuter(InUdpPacket** packet, PbBuffer* buf, int64_t byteOffset, int64_t byteCount);
