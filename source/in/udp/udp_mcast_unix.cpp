#include "udp/udp_unix.hpp"

#include <pb/cxx/process.hpp>
#include <pb/cxx/string.hpp>

#include <net/if.h>
#include <netinet/in.h>

#include "udp/udp_backend.hpp"
#include "udp/udp_trace.hpp"

namespace in {
namespace {

/// A socket that is bound to a group's address. A process watches it and its interface for the first failure.
class Receiver : public UdpBackend<Receiver> {
public:
    static constexpr char sortName[] = "IN___UDP_MCAST_UNIX_CLOSURE";

    Receiver(InStack* stack, InUdpAddress* group, int64_t flags, TrAnchor* anchor)
        : UdpBackend("IN___UDP_MCAST_UNIX", stack, nullptr, flags, anchor) {
        localAddress = group;
    }

    ~Receiver() {
        if (signalable_) {
            inNwInterfaceUpdateDelSignalable(interface_, signalable_);
        }
    }

    bool tryFindInterface() {
        bool up = false;
        inStackConfiguration(stack, nullptr, nullptr, interface_.slot(), nullptr, &up);
        if (!up) {
            trace.failure("[in___UdpMcastUnixTryCreate()] inStackConfiguration(), up: false");
            return false;
        }
        if (!interface_) {
            trace.failure("[in___UdpMcastUnixTryCreate()] inStackConfiguration(), primaryInterface: null");
            return false;
        }
        inNwInterfaceTraceCompleteAnchor(interface_, trace.anchor());
        return true;
    }

    bool tryJoin() {
        const unsigned index = if_nametoindex(pb::utf8(Ref(inNwInterfaceIdentifier(interface_))).c_str());
        if (index == 0) {
            trace.failure("[in___UdpMcastUnixClosureTryCreateSocket()] if_nametoindex(): 0");
            return false;
        }
        const Ref address = inUdpAddressAddress(localAddress);
        pb::Descriptor socket = tryOpenSocket(address, SOCK_DGRAM, trace,
                                              "[in___UdpMcastUnixClosureTryCreateSocket()] socket(): -1, error: %~s");
        if (!socket) {
            return false;
        }
        setOption(socket.get(), SOL_SOCKET, SO_REUSEADDR, 1);

        SocketAddress group;
        in___UdpAddressConvertToSockaddr(localAddress, &group.storage, &group.length);
        if (inAddressIsV6(address)) {
            // A group of link scope can be bound only together with its interface; wider ones ignore it.
            reinterpret_cast<sockaddr_in6*>(group.get())->sin6_scope_id = index;
        }
        if (bind(socket.get(), group.get(), group.length) == -1) {
            traceCallFailed(trace, "[in___UdpMcastUnixClosureTryCreateSocket()] bind(): -1, error: %~s");
            return false;
        }
        const group_req request = {.gr_interface = index, .gr_group = group.storage};
        const int level = inAddressIsV6(address) ? IPPROTO_IPV6 : IPPROTO_IP;
        if (setsockopt(socket.get(), level, MCAST_JOIN_GROUP, &request, sizeof request) == -1) {
            traceCallFailed(trace, "[in___UdpMcastUnixClosureTryCreateSocket()] setsockopt(): -1, error: %~s");
            return false;
        }
        file = unixFileCreate(socket.leak(), UNIX_FILE_FLAGS_DATAGRAM_RECEIVER);
        traceUdpSocket(trace, "inMcastUdpAddress", localAddress, flags);
        return true;
    }

    Ref<InUdpMcastPeer> start() {
        process_ = pb::process<&Receiver::watch>(this, "in___UdpMcastUnixClosureProcessFunc");
        signalable_ = pbSignalableCreateWithProcess(process_);
        pbProcessSchedule(process_);
        return inUdpMcastPeerCreate(pb::obj(this), peerFunc<&Receiver::halt>, peerFunc<&Receiver::traceCompleteAnchor>,
                                    peerFunc<&Receiver::configuration>, peerFunc<&Receiver::error>,
                                    peerFunc<&Receiver::errorAddSignalable>, peerFunc<&Receiver::errorDelSignalable>,
                                    peerFunc<&Receiver::receiveBytes>, peerFunc<&Receiver::receiveAddAlertable>,
                                    peerFunc<&Receiver::receiveDelAlertable>);
    }

private:
    void halt() {
        trace.text("[in___UdpMcastUnixClosureHaltFunc()]");
        pbProcessHalt(process_);
    }

    void configuration(InStack** stackResult, InNwInterface** interface, InUdpAddress** group, int64_t* flagsResult) {
        localConfiguration(stackResult, group, flagsResult);
        pb::giveOut(interface, interface_);
    }

    bool error() const { return pbSignalAsserted(error_); }
    void errorAddSignalable(PbSignalable* signalable) { pbSignalAddSignalable(error_, signalable); }
    void errorDelSignalable(PbSignalable* signalable) { pbSignalDelSignalable(error_, signalable); }

    void watch() {
        if (error()) {
            return;
        }
        socketErrorAddSignalable(signalable_);
        inNwInterfaceUpdateAddSignalable(interface_, signalable_);

        const Ref state = inNwInterfaceState(interface_);
        if (socketError()) {
            fail("[in___UdpMcastUnixClosureProcessFunc()] unixFilePollError(): true");
        } else if (inNwInterfaceStateEnd(state)) {
            fail("[in___UdpMcastUnixClosureProcessFunc()] inNwInterfaceStateEnd(): true");
        } else if (inNwInterfaceStateStatus(state) == IN_NW_INTERFACE_STATUS_DOWN) {
            fail("[in___UdpMcastUnixClosureProcessFunc()] inNwInterfaceStateStatus(): IN_NW_INTERFACE_STATUS_DOWN");
        }
    }

    void fail(const char* text) {
        trace.failure(text);
        pbSignalAssert(error_);
    }

    Ref<InNwInterface> interface_;
    const Ref<PbSignal> error_ = pbSignalCreate();
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
};

}  // namespace

Ref<InUdpMcastPeer> tryCreateUnixMcast(InStack* stack, InUdpAddress* group, int64_t flags, TrAnchor* anchor) {
    const Ref receiver = pb::make<Receiver>(stack, group, flags, anchor);
    return receiver->tryFindInterface() && receiver->tryJoin() ? receiver->start() : nullptr;
}

}  // namespace in
