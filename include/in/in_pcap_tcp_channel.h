/// Records the data of one TCP connection as segments, with sequence numbers that run from 1 in each direction.
/// An IPv4 address opposite an IPv6 one is recorded as ::a.b.c.d. Any thread may use it.
#pragma once

#include <in/in_pcap_writer.h>
#include <in/in_tcp_address.h>

PB_DECLARE_CLASS(IN_API, InPcapTcpChannel, inPcapTcpChannel);

IN_API PB_NEW(InPcapTcpChannel) inPcapTcpChannelCreate(InPcapWriter* ipw, InTcpAddress* localAddress,
                                                       InTcpAddress* remoteAddress);

IN_API PB_NEW(InPcapWriter) inPcapTcpChannelWriter(InPcapTcpChannel* channel);
IN_API PB_NEW(InTcpAddress) inPcapTcpChannelLocalAddress(InPcapTcpChannel* channel);
IN_API PB_NEW(InTcpAddress) inPcapTcpChannelRemoteAddress(InPcapTcpChannel* channel);

/// Both write as many segments as the data needs, and none for no data.
IN_API void inPcapTcpChannelSentData(InPcapTcpChannel* channel, int64_t timestamp, const uint8_t* bytes,
                                     int64_t bytesLength);
IN_API void inPcapTcpChannelReceivedData(InPcapTcpChannel* channel, int64_t timestamp, const uint8_t* bytes,
                                         int64_t bytesLength);
