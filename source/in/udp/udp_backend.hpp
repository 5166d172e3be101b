#pragma once

#include <in/in_udp_address.h>
#include <in/in_udp_flags.h>
#include <pb/cxx/lock.hpp>

#include "base/socket.hpp"
#include "base/socket_backend.hpp"

namespace in {

/// The base of a backend that owns a bound UDP socket.
template <class T>
class UdpBackend : public SocketBackend<T, InUdpAddress> {
public:
    using SocketBackend<T, InUdpAddress>::SocketBackend;

    bool receives() const { return !(this->flags & IN_UDP_FLAG_NO_RECEIVE); }

    bool receiveBytes(InUdpAddress** remoteAddress, uint8_t* bytes, int64_t maxByteCount, int64_t* bytesReceived) {
        pb::assign(remoteAddress, nullptr);
        *bytesReceived = 0;
        if (!receives()) {
            return false;
        }

        // A datagram from port 0 has no sender that a UDP address could name, and is passed over.
        const pb::LockGuard guard(&senderLock_);
        SocketAddress from;
        do {
            if (!unixFileRecvfrom(this->file, bytes, maxByteCount, bytesReceived, from.get(), &from.length, nullptr)) {
                return false;
            }
        } while (!in___UdpAddressTryConvertFromSockaddr(sender_.slot(), from.get(), from.length));
        pb::assign(remoteAddress, sender_);
        return true;
    }

    void receiveAddAlertable(PbAlertable* alertable) {
        if (receives()) {
            this->readableAddAlertable(alertable);
        }
    }

    void receiveDelAlertable(PbAlertable* alertable) { this->readableDelAlertable(alertable); }

private:
    pb::Lock senderLock_;
    Ref<InUdpAddress> sender_;  ///< Kept, so that a run of datagrams from one sender allocates nothing.
};

}  // namespace in
