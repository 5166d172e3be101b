/*
 * Gives UDP peers one receive path with filtering and tracing, the peer's own functions being
 * template arguments. A call to receive() takes the lock, lends the scratch buffer to
 * receiveBytes(), and makes a packet from what arrived; receiveBytes() can also be called directly
 * with the caller's own buffer, and then takes no lock.
 */
#pragma once

#include <in/in_udp_packet.h>
#include <pb/pb_buffer.h>
#include <pb/cxx/lock.hpp>

#include <algorithm>
#include <vector>

#include "base/transport.hpp"

namespace in {

/// The base of a UDP channel or multicast receiver, which receive alike. `T` gives the trace texts of its receive
/// function: `receivedText` for a datagram received, `filteredText` for one that the filter refused.
template <class T, class Peer, auto peerError, auto peerReceiveBytes>
class UdpTransport : public Transport<T, Peer, InUdpAddress> {
public:
    UdpTransport(const char* traceName, Stacks stacks, TrAnchor* anchor)
        : Transport<T, Peer, InUdpAddress>(traceName, std::move(stacks), anchor) {
        trStreamSetPayloadTypeCstr(this->trace, "PB_BUFFER", -1);
    }

    /// Leaves a refused address in the trace.
    bool permits(InUdpAddress* remoteAddress) const {
        if (!this->filter || inFilterCheckUdpAddress(this->filter, remoteAddress)) {
            return true;
        }
        this->trace.property("inFilteredUdpAddress", "%o", remoteAddress);
        return false;
    }

    bool receiveBytes(InUdpAddress** remoteAddress, uint8_t* bytes, int64_t byteCount, int64_t* bytesReceived) const {
        PB_ASSERT(remoteAddress);
        PB_ASSERT(bytes || !byteCount);
        PB_ASSERT(byteCount >= 0);
        PB_ASSERT(bytesReceived);
        // A refused datagram does not end the call: the peer is asked again, with the same buffer,
        // until a datagram is permitted, the peer has an error, or its receive function returns
        // false.
        while (!peerError(this->peer) && peerReceiveBytes(this->peer, remoteAddress, bytes, byteCount, bytesReceived)) {
            // Asked once per datagram, so the received text and the filtered text for it are
            // written both or not at all.
            const bool tracing = trSystemAcceptsHighVolumeMessages();
            if (tracing) {
                this->trace.message(TR_LEVEL_TRAFFIC, Ref(pbBufferCreateFromBytesCopy(bytes, *bytesReceived)),
                                    T::receivedText, *bytesReceived, *remoteAddress);
            }
            if (permits(*remoteAddress)) {
                return true;
            }
            if (tracing) {
                trStreamMessageCstr(this->trace, TR_LEVEL_TRAFFIC, nullptr, T::filteredText, -1);
            }
        }
        // A refused datagram may have left its sender and length in the outputs, so both are
        // cleared before reporting failure.
        pb::assign(remoteAddress, nullptr);
        *bytesReceived = 0;
        return false;
    }

    PB_NEW(InUdpPacket) receive(int64_t optionalMaxByteCount) {
        PB_ASSERT(optionalMaxByteCount >= -1);
        // A limit of -1 becomes 65535, 1500 stays 1500, and 100000 is cut to 65535.
        const int64_t maxByteCount =
            optionalMaxByteCount == -1 ? maxDatagramSize : std::min(optionalMaxByteCount, maxDatagramSize);

        // Held until the packet has been made from scratch_, since another receive() could
        // otherwise overwrite or reallocate the buffer.
        const pb::LockGuard guard(&scratchLock_);
        // The buffer never shrinks: after a receive of 65535, a request for 1500 keeps all 65535
        // bytes, but the peer is still told 1500.
        scratch_.resize(std::max(std::ssize(scratch_), maxByteCount));
        Ref<InUdpAddress> sender;
        int64_t received = 0;
        if (!receiveBytes(sender.slot(), scratch_.data(), maxByteCount, &received)) {
            return nullptr;
        }
        return inUdpPacketCreateWithPayloadBytes(sender, scratch_.data(), received);
    }

private:
    static constexpr int64_t maxDatagramSize = 65535;

    pb::Lock scratchLock_;
    std::vector<uint8_t> scratch_;  ///< Grows to the largest receive that was asked for.
};

}  // namespace in
