/// The pieces from which recorded packets are made up.
#pragma once

#include <in/in_pcap_writer.h>
#include <pb/pb_buffer.h>

#include <initializer_list>

#include "base/endpoint.hpp"

namespace in::pcap {

constexpr int64_t maxPacketSize = 65535;

inline int64_t ipHeaderSize(InAddress* address) {
    return inAddressIsV4(address) ? 20 : 40;
}

struct Field {
    int64_t bits;
    int64_t value;
};

/// The low bits of each value, in network order.
inline Ref<PbBuffer> pack(std::initializer_list<Field> fields) {
    Ref packed = pbBufferCreate();
    for (const auto [bits, value] : fields) {
        pbBufferAppendBits(packed.slot(), value, bits);
    }
    return packed;
}

/// One direction between two endpoints, with both in the same IP version.
struct Flow {
    Flow(Endpoint from, Endpoint to) : source(std::move(from)), destination(std::move(to)) {
        if (inAddressVersion(source.address) != inAddressVersion(destination.address)) {
            Ref<InAddress>& v4 = inAddressIsV4(source.address) ? source.address : destination.address;
            v4 = inAddressCreateV6FromV4(v4);
        }
    }

    int64_t maxPayload(int64_t transportHeaderSize) const {
        return maxPacketSize - ipHeaderSize(source.address) - transportHeaderSize;
    }

    /// False once the writer has ended.
    bool write(InPcapWriter* writer, int64_t timestamp, int64_t protocol, PbBuffer* header, const uint8_t* payload,
               int64_t payloadLength) const {
        return in___PcapWriterWriteIp(writer, timestamp, protocol, source.address, destination.address,
                                      pbBufferBacking(header), pbBufferLength(header), payload, payloadLength);
    }

    Endpoint source;
    Endpoint destination;
};

}  // namespace in::pcap
