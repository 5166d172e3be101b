#include <in/in_pcap_tcp_channel.h>

#include <pb/cxx/lock.hpp>

#include <netinet/in.h>

#include <algorithm>

#include "base/getter.hpp"
#include "pcap/packet.hpp"

namespace in::pcap {

/// One direction of a connection.
class TcpStream {
public:
    TcpStream(InTcpAddress* from, InTcpAddress* to)
        : flow_({inTcpAddressAddress(from), inTcpAddressPort(from)}, {inTcpAddressAddress(to), inTcpAddressPort(to)}) {}

    void record(InPcapWriter* writer, int64_t timestamp, const uint8_t* bytes, int64_t bytesLength) {
        PB_ASSERT(timestamp >= 0);
        PB_ASSERT(bytes || !bytesLength);
        PB_ASSERT(bytesLength >= 0);
        for (int64_t offset = 0; offset < bytesLength;) {
            const int64_t length = std::min(bytesLength - offset, flow_.maxPayload(headerSize));
            if (!flow_.write(writer, timestamp, IPPROTO_TCP, header(), bytes + offset, length)) {
                return;
            }
            sequenceNumber_ += static_cast<uint32_t>(length);
            offset += length;
        }
    }

private:
    static constexpr int64_t headerSize = 20;

    Ref<PbBuffer> header() const {
        return pack({
            {16, flow_.source.port},
            {16, flow_.destination.port},
            {32, sequenceNumber_},
            {32, 0},  // acknowledgement number
            {4, headerSize / 4},
            {12, 0},      // flags
            {16, 65535},  // window
            {32, 0},      // checksum and urgent pointer
        });
    }

    const Flow flow_;
    uint32_t sequenceNumber_ = 1;
};

}  // namespace in::pcap

struct InPcapTcpChannel : pb::Object<InPcapTcpChannel> {
    const Ref<InPcapWriter> writer;
    const Ref<InTcpAddress> localAddress;
    const Ref<InTcpAddress> remoteAddress;

    pb::Lock lock = {};
    in::pcap::TcpStream sent = {localAddress, remoteAddress};
    in::pcap::TcpStream received = {remoteAddress, localAddress};
};
PB_DEFINE_CLASS(InPcapTcpChannel, inPcapTcpChannel, IN_PCAP_TCP_CHANNEL);

IN_DEFINE_GETTER(InPcapTcpChannel, inPcapTcpChannelWriter, PB_NEW(InPcapWriter), writer);
IN_DEFINE_GETTER(InPcapTcpChannel, inPcapTcpChannelLocalAddress, PB_NEW(InTcpAddress), localAddress);
IN_DEFINE_GETTER(InPcapTcpChannel, inPcapTcpChannelRemoteAddress, PB_NEW(InTcpAddress), remoteAddress);

PB_NEW(InPcapTcpChannel) inPcapTcpChannelCreate(InPcapWriter* ipw, InTcpAddress* localAddress,
                                                InTcpAddress* remoteAddress) {
    PB_ASSERT(ipw);
    PB_ASSERT(localAddress);
    PB_ASSERT(remoteAddress);
    return pb::make<InPcapTcpChannel>(ipw, localAddress, remoteAddress);
}

void inPcapTcpChannelSentData(InPcapTcpChannel* channel, int64_t timestamp, const uint8_t* bytes, int64_t bytesLength) {
    PB_ASSERT(channel);
    const pb::LockGuard guard(&channel->lock);
    channel->sent.record(channel->writer, timestamp, bytes, bytesLength);
}

void inPcapTcpChannelReceivedData(InPcapTcpChannel* channel, int64_t timestamp, const uint8_t* bytes,
                                  int64_t bytesLength) {
    PB_ASSERT(channel);
    const pb::LockGuard guard(&channel->lock);
    channel->received.record(channel->writer, timestamp, bytes, bytesLength);
}
