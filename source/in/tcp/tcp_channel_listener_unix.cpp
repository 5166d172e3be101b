#include "tcp/tcp_unix.hpp"

#include <cerrno>

#include "base/socket_backend.hpp"
#include "tcp/tcp_socket.hpp"
#include "tcp/tcp_trace.hpp"

namespace in {
namespace {

constexpr int backlog = 256;

/// The QoS stack and the flags are not for the listening socket, but are handed on to each accepted one.
class Listener : public SocketBackend<Listener, InTcpAddress> {
public:
    static constexpr char sortName[] = "IN___TCP_CHANNEL_LISTENER_UNIX_CLOSURE";

    Listener(InStack* stack, InQosStack* qosStack, int64_t flags, TrAnchor* anchor)
        : SocketBackend("IN___TCP_CHANNEL_LISTENER_UNIX", stack, qosStack, flags, anchor) {
        traceTcpFlags(trace, flags);
    }

    bool tryOpen(int64_t optionalLocalPort) {
        std::optional snapshot = StackSnapshot::tryTake(
            stack, trace, "[in___TcpChannelListenerUnixTryCreate()] inStackConfiguration(), up: %b, localAddress: %o");
        if (!snapshot ||
            !snapshot->tryResolveScope(
                trace,
                {"[in___TcpChannelListenerUnixClosureTryCreateSocketAndListen()] "
                 "in___NwInterfaceTryResolveInterfaceIndex(): false",
                 "[in___TcpChannelListenerUnixClosureTryCreateSocketAndListen()] IN_ADDRESS_SCOPE_ID_OK(): false"})) {
            return false;
        }
        pb::Descriptor socket =
            tryOpenSocket(snapshot->address(), SOCK_STREAM, trace,
                          "[in___TcpChannelListenerUnixClosureTryCreateSocketAndListen()] socket(): -1, error: %~s");
        if (!socket) {
            return false;
        }
        setOption(socket.get(), SOL_SOCKET, SO_REUSEADDR, 1);
        if (!snapshot->tryBind(
                socket.get(), optionalLocalPort, snapshot->tcpPortRange(), trace,
                {"[in___TcpChannelListenerUnixClosureTryCreateSocketAndListen()] bind(): -1, portRange: %i-%i",
                 "[in___TcpChannelListenerUnixClosureTryCreateSocketAndListen()] bind(): -1, error: %~s"})) {
            return false;
        }
        localAddress = tcpAddress(localEndpoint(
            socket.get(), trace,
            "[in___TcpChannelListenerUnixClosureTryCreateSocketAndListen()] getsockname(): -1, error: %~s"));
        if (!localAddress) {
            return false;
        }
        if (::listen(socket.get(), backlog) == -1) {
            traceCallFailed(trace,
                            "[in___TcpChannelListenerUnixClosureTryCreateSocketAndListen()] listen(): -1, error: %~s");
            return false;
        }
        file = unixFileCreate(socket.leak(), UNIX_FILE_FLAGS_LISTENER);
        trace.property("inLocalTcpAddress", "%o", localAddress);
        return true;
    }

    Ref<InTcpChannelListenerPeer> createPeer() {
        return inTcpChannelListenerPeerCreate(
            pb::obj(this), peerFunc<&Listener::halt>, peerFunc<&Listener::traceCompleteAnchor>,
            peerFunc<&Listener::localConfiguration>, peerFunc<&Listener::socketError>,
            peerFunc<&Listener::socketErrorAddSignalable>, peerFunc<&Listener::socketErrorDelSignalable>,
            peerFunc<&Listener::mapped>, peerFunc<&Listener::mappedAddSignalable>,
            peerFunc<&Listener::mappedDelSignalable>, peerFunc<&Listener::mappedLocalAddress>,
            peerFunc<&Listener::listen>, peerFunc<&Listener::readableAddAlertable>,
            peerFunc<&Listener::readableDelAlertable>);
    }

private:
    void halt() { trace.text("[in___TcpChannelListenerUnixClosureHaltFunc()]"); }

    PB_NEW(InTcpChannelProposalPeer) listen() {
        int accepted = UNIX_FILE_DESCRIPTOR_INVALID;
        int errorNumber = 0;
        if (unixFileAccept(file, &accepted, &errorNumber)) {
            return tryCreateUnixProposal(stack, qosStack, pb::Descriptor(accepted), flags,
                                         trace.anchor(TR_ANCHOR_ENTRY));
        }
        if (errorNumber != EAGAIN) {
            trace.failure("[in___TcpChannelListenerUnixClosureListenFunc()] unixFileAccept(): false, error: %~s",
                          unixErrorToString(errorNumber));
        }
        return nullptr;
    }
};

}  // namespace

Ref<InTcpChannelListenerPeer> tryCreateUnixListener(InStack* stack, InQosStack* qosStack, int64_t optionalLocalPort,
                                                    int64_t flags, TrAnchor* anchor) {
    const Ref listener = pb::make<Listener>(stack, qosStack, flags, anchor);
    return listener->tryOpen(optionalLocalPort) ? listener->createPeer() : nullptr;
}

}  // namespace in
