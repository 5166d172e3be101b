#include <in/in_pcap_udp_channel.h>

#include <netinet/in.h>

#include <algorithm>

#include "base/getter.hpp"
#include "pcap/packet.hpp"

struct InPcapUdpChannel : pb::Object<InPcapUdpChannel> {
    const Ref<InPcapWriter> writer;
    const Ref<InUdpAddress> localAddress;
};
PB_DEFINE_CLASS(InPcapUdpChannel, inPcapUdpChannel, IN_PCAP_UDP_CHANNEL);

IN_DEFINE_GETTER(InPcapUdpChannel, inPcapUdpChannelWriter, PB_NEW(InPcapWriter), writer);
IN_DEFINE_GETTER(InPcapUdpChannel, inPcapUdpChannelLocalAddress, PB_NEW(InUdpAddress), localAddress);

namespace {

constexpr int64_t headerSize = 8;
constexpr int64_t noChecksum = 0;

void record(InPcapWriter* writer, int64_t timestamp, InUdpAddress* from, InUdpAddress* to, const uint8_t* bytes,
            int64_t bytesLength) {
    PB_ASSERT(bytes || !bytesLength);
    PB_ASSERT(bytesLength >= 0);
    PB_ASSERT(bytesLength <= 65535);
    const in::pcap::Flow flow({inUdpAddressAddress(from), inUdpAddressPort(from)},
                              {inUdpAddressAddress(to), inUdpAddressPort(to)});
    const int64_t length = std::min(bytesLength, flow.maxPayload(headerSize));
    const Ref header = in::pcap::pack(
        {{16, flow.source.port}, {16, flow.destination.port}, {16, headerSize + length}, {16, noChecksum}});
    flow.write(writer, timestamp, IPPROTO_UDP, header, bytes, length);
}

}  // namespace

PB_NEW(InPcapUdpChannel) inPcapUdpChannelCreate(InPcapWriter* ipw, InUdpAddress* localAddress) {
    PB_ASSERT(ipw);
    PB_ASSERT(localAddress);
    return pb::make<InPcapUdpChannel>(ipw, localAddress);
}

void inPcapUdpChannelSentData(InPcapUdpChannel* channel, int64_t timestamp, InUdpAddress* remoteAddress,
                              const uint8_t* bytes, int64_t bytesLength) {
    PB_ASSERT(channel);
    PB_ASSERT(remoteAddress);
    record(channel->writer, timestamp, channel->localAddress, remoteAddress, bytes, bytesLength);
}

void inPcapUdpChannelReceivedData(InPcapUdpChannel* channel, int64_t timestamp, InUdpAddress* remoteAddress,
                                  const uint8_t* bytes, int64_t bytesLength) {
    PB_ASSERT(channel);
    PB_ASSERT(remoteAddress);
    record(channel->writer, timestamp, remoteAddress, channel->localAddress, bytes, bytesLength);
}
