#include "udp/udp_unix.hpp"

#include <pb/cxx/lock.hpp>

#include "udp/udp_backend.hpp"
#include "udp/udp_trace.hpp"

namespace in {
namespace {

class Channel : public UdpBackend<Channel> {
public:
    static constexpr char sortName[] = "IN___UDP_CHANNEL_UNIX_CLOSURE";

    Channel(InStack* stack, InQosStack* qosStack, int64_t flags, TrAnchor* anchor)
        : UdpBackend("IN___UDP_CHANNEL_UNIX", stack, qosStack, flags, anchor) {}

    bool tryOpen(int64_t optionalLocalPort) {
        std::optional snapshot = StackSnapshot::tryTake(
            stack, trace, "[in___UdpChannelUnixTryCreate()] inStackConfiguration(), up: %b, localAddress: %o");
        if (!snapshot ||
            !snapshot->tryResolveScope(
                trace,
                {"[in___UdpChannelUnixClosureTryCreateSocket()] in___NwInterfaceTryResolveInterfaceIndex(): false",
                 "[in___UdpChannelUnixClosureTryCreateSocket()] IN_ADDRESS_SCOPE_ID_OK(): false"})) {
            return false;
        }
        pb::Descriptor socket = tryOpenSocket(snapshot->address(), SOCK_DGRAM, trace,
                                              "[in___UdpChannelUnixClosureTryCreateSocket()] socket(): -1, error: %~s");
        if (!socket) {
            return false;
        }
        setOption(socket.get(), SOL_SOCKET, SO_BROADCAST, 1);
        if (!receives()) {
            setOption(socket.get(), SOL_SOCKET, SO_RCVBUF, 0);
        }
        markSocket(socket.get(), qosStack);
        if (!snapshot->tryBind(socket.get(), optionalLocalPort, snapshot->udpPortRange(), trace,
                               {"[in___UdpChannelUnixClosureTryCreateSocket()] bind(): -1, portRange: %i-%i",
                                "[in___UdpChannelUnixClosureTryCreateSocket()] bind(): -1, error: %~s"})) {
            return false;
        }
        const std::optional bound = localEndpoint(
            socket.get(), trace, "[in___UdpChannelUnixClosureTryCreateSocket()] getsockname(): -1, error: %~s");
        if (!bound) {
            return false;
        }
        localAddress = inUdpAddressCreate(bound->address, bound->port);
        file = unixFileCreate(socket.leak(), UNIX_FILE_FLAGS_DATAGRAM);
        traceUdpSocket(trace, "inLocalUdpAddress", localAddress, flags);
        return true;
    }

    Ref<InUdpChannelPeer> createPeer() {
        return inUdpChannelPeerCreate(
            pb::obj(this), [](PbObj*) {}, peerFunc<&Channel::traceCompleteAnchor>,
            peerFunc<&Channel::localConfiguration>, peerFunc<&Channel::socketError>,
            peerFunc<&Channel::socketErrorAddSignalable>, peerFunc<&Channel::socketErrorDelSignalable>,
            peerFunc<&Channel::mapped>, peerFunc<&Channel::mappedAddSignalable>,
            peerFunc<&Channel::mappedDelSignalable>, peerFunc<&Channel::mappedLocalAddress>,
            peerFunc<&Channel::sendBytes>, peerFunc<&Channel::receiveBytes>, peerFunc<&Channel::receiveAddAlertable>,
            peerFunc<&Channel::receiveDelAlertable>);
    }

private:
    /// A datagram that cannot be sent is lost, as it might be anywhere on its way.
    void sendBytes(InUdpAddress* remoteAddress, const uint8_t* bytes, int64_t byteCount) {
        const pb::LockGuard guard(&sendLock_);
        // A channel mostly sends to one peer, whose socket address is then made only once.
        if (remoteAddress != lastRemote_.get() && !pb::equal(lastRemote_, remoteAddress)) {
            in___UdpAddressConvertToSockaddr(remoteAddress, &lastTo_.storage, &lastTo_.length);
        }
        lastRemote_ = remoteAddress;
        int64_t sent = 0;
        unixFileSendto(file, bytes, byteCount, &sent, lastTo_.get(), lastTo_.length, nullptr);
    }

    pb::Lock sendLock_;
    Ref<InUdpAddress> lastRemote_;
    SocketAddress lastTo_;
};

}  // namespace

Ref<InUdpChannelPeer> tryCreateUnixUdpChannel(InStack* stack, InQosStack* qosStack, int64_t optionalLocalPort,
                                              int64_t flags, TrAnchor* anchor) {
    const Ref channel = pb::make<Channel>(stack, qosStack, flags, anchor);
    return channel->tryOpen(optionalLocalPort) ? channel->createPeer() : nullptr;
}

}  // namespace in
