/// Records the datagrams of one local UDP address. An IPv4 address opposite an IPv6 one is recorded as ::a.b.c.d.
/// Any thread may use it.
#pragma once

#include <in/in_pcap_writer.h>
#include <in/in_udp_address.h>

PB_DECLARE_CLASS(IN_API, InPcapUdpChannel, inPcapUdpChannel);

IN_API PB_NEW(InPcapUdpChannel) inPcapUdpChannelCreate(InPcapWriter* ipw, InUdpAddress* localAddress);

IN_API PB_NEW(InPcapWriter) inPcapUdpChannelWriter(InPcapUdpChannel* channel);
IN_API PB_NEW(InUdpAddress) inPcapUdpChannelLocalAddress(InPcapUdpChannel* channel);

/// Both take 0 to 65535 bytes, and cut them to what fits into one packet.
IN_API void inPcapUdpChannelSentData(InPcapUdpChannel* channel, int64_t timestamp, InUdpAddress* remoteAddress,
                                     const uint8_t* bytes, int64_t bytesLength);
IN_API void inPcapUdpChannelReceivedData(InPcapUdpChannel* channel, int64_t timestamp, InUdpAddress* remoteAddress,
                                         const uint8_t* bytes, int64_t bytesLength);
