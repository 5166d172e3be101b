#include "tcp/tcp_unix.hpp"

#include <pb/cxx/lock.hpp>
#include <pb/cxx/process.hpp>

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>

#include "base/socket_backend.hpp"
#include "tcp/tcp_socket.hpp"
#include "tcp/tcp_trace.hpp"

namespace in {
namespace {

/// Sends and receives run on their callers' threads, and take no lock here once the connection is established.
/// A process exists only while a connect is under way.
class Channel : public SocketBackend<Channel, InTcpAddress> {
public:
    static constexpr char sortName[] = "IN___TCP_CHANNEL_UNIX_CLOSURE";

    Channel(InStack* stack, InQosStack* qosStack, int64_t flags, TrAnchor* anchor)
        : SocketBackend("IN___TCP_CHANNEL_UNIX", stack, qosStack, flags, anchor) {
        traceTcpFlags(trace, flags);
    }

    /// The port must be free by the time that the claim on it goes.
    ~Channel() { file = nullptr; }

    std::optional<TcpSocketSetup> tryBeginSetup() {
        std::optional snapshot = StackSnapshot::tryTake(
            stack, trace, "[in___TcpChannelUnixTryCreate()] inStackConfiguration(), up: %b, localAddress: %o");
        if (!snapshot) {
            return std::nullopt;
        }
        return TcpSocketSetup(trace, std::move(*snapshot), qosStack, flags, claim_);
    }

    Ref<InTcpChannelPeer> start(TcpSocket socket) {
        file = unixFileCreate(socket.descriptor.leak(), UNIX_FILE_FLAGS_STREAM);
        localAddress = socket.localAddress;
        remoteAddress_ = socket.remoteAddress;
        traceTcpAddresses(trace, localAddress, remoteAddress_);

        checkConnect();
        if (connecting()) {
            process_ = pb::process<&Channel::watchConnect>(this, "in___TcpChannelUnixClosureProcessFunc");
            signalable_ = pbSignalableCreateWithProcess(process_);
            alertable_ = pbAlertableCreateWithProcess(process_);
            pbProcessSchedule(process_);
        }
        return createPeer();
    }

    /// The kernel's count, which covers what has been read and what has come unread alike.
    int64_t bytesReceived() const {
        const std::optional info = tcpInfo(offsetof(tcp_info, tcpi_bytes_received) + sizeof(uint64_t));
        return info ? static_cast<int64_t>(std::min<uint64_t>(info->tcpi_bytes_received, PB_INT_MAX)) : -1;
    }

    /// As the kernel's retransmission timer takes it, without that timer's minimum.
    int64_t roundTrip() const {
        const std::optional info = tcpInfo(offsetof(tcp_info, tcpi_rttvar) + sizeof(uint32_t));
        return info ? int64_t{info->tcpi_rtt} + 4 * int64_t{info->tcpi_rttvar} : -1;
    }

    /// Asked of the kernel anew, since an InAddress keeps no scope.
    int64_t remoteScopeId() const {
        sockaddr_in6 remote = {};
        socklen_t length = sizeof remote;
        if (getpeername(unixFileDescriptor(file), reinterpret_cast<sockaddr*>(&remote), &length) == -1) {
            return -1;
        }
        return remote.sin6_family == AF_INET6 ? int64_t{remote.sin6_scope_id} : 0;
    }

private:
    /// With at least so many bytes filled in.
    std::optional<tcp_info> tcpInfo(size_t needed) const {
        tcp_info info = {};
        socklen_t length = sizeof info;
        if (getsockopt(unixFileDescriptor(file), IPPROTO_TCP, TCP_INFO, &info, &length) == -1 || length < needed) {
            return std::nullopt;
        }
        return info;
    }

    /// One variable, so that nobody sees the end of a failure before its error, or the error before its end.
    enum class Ending { none, closed, failed };

    Ref<InTcpChannelPeer> createPeer() {
        return inTcpChannelPeerCreate(
            pb::obj(this), peerFunc<&Channel::halt>, peerFunc<&Channel::traceCompleteAnchor>,
            peerFunc<&Channel::configuration>, peerFunc<&Channel::end>, peerFunc<&Channel::endAddSignalable>,
            peerFunc<&Channel::endDelSignalable>, peerFunc<&Channel::error>, peerFunc<&Channel::errorAddSignalable>,
            peerFunc<&Channel::errorDelSignalable>, peerFunc<&Channel::mapped>, peerFunc<&Channel::mappedAddSignalable>,
            peerFunc<&Channel::mappedDelSignalable>, peerFunc<&Channel::mappedLocalAddress>, peerFunc<&Channel::active>,
            peerFunc<&Channel::activeAddSignalable>, peerFunc<&Channel::activeDelSignalable>,
            peerFunc<&Channel::sendBytes>, peerFunc<&Channel::sendAddAlertable>, peerFunc<&Channel::sendDelAlertable>,
            peerFunc<&Channel::receiveBytes>, peerFunc<&Channel::receiveAddAlertable>,
            peerFunc<&Channel::receiveDelAlertable>, peerFunc<&Channel::terminate>);
    }

    void halt() {
        trace.text("[in___TcpChannelUnixClosureHaltFunc()]");
        if (process_) {
            pbProcessHalt(process_);
        }
    }

    void configuration(InStack** stackResult, InTcpAddress** local, InTcpAddress** remote, int64_t* flagsResult) {
        localConfiguration(stackResult, local, flagsResult);
        pb::giveOut(remote, remoteAddress_);
    }

    bool end() const { return ending_ != Ending::none; }
    void endAddSignalable(PbSignalable* signalable) { pbSignalAddSignalable(end_, signalable); }
    void endDelSignalable(PbSignalable* signalable) { pbSignalDelSignalable(end_, signalable); }

    bool error() const { return ending_ == Ending::failed; }
    void errorAddSignalable(PbSignalable* signalable) { pbSignalAddSignalable(error_, signalable); }
    void errorDelSignalable(PbSignalable* signalable) { pbSignalDelSignalable(error_, signalable); }

    bool active() const { return pbSignalAsserted(active_); }
    void activeAddSignalable(PbSignalable* signalable) { pbSignalAddSignalable(active_, signalable); }
    void activeDelSignalable(PbSignalable* signalable) { pbSignalDelSignalable(active_, signalable); }

    void sendAddAlertable(PbAlertable* alertable) {
        if (!end()) {
            unixFilePollWriteAddAlertable(file, alertable);
        }
    }

    void sendDelAlertable(PbAlertable* alertable) { unixFilePollWriteDelAlertable(file, alertable); }

    void receiveAddAlertable(PbAlertable* alertable) {
        if (!end()) {
            readableAddAlertable(alertable);
        }
    }

    void receiveDelAlertable(PbAlertable* alertable) { readableDelAlertable(alertable); }

    int64_t sendBytes(const uint8_t* bytes, int64_t byteCount) {
        int64_t sent = 0;
        unlessEnded([&] {
            int errorNumber = 0;
            if (!unixFileSend(file, bytes, byteCount, &sent, &errorNumber) && errorNumber != EAGAIN) {
                fail("[in___TcpChannelUnixClosureSendBytesFunc()] unixFileSend(): false, error: %~s",
                     unixErrorToString(errorNumber));
            }
        });
        return sent;
    }

    int64_t receiveBytes(uint8_t* bytes, int64_t maxByteCount) {
        if (maxByteCount == 0) {
            return 0;
        }
        int64_t received = 0;
        unlessEnded([&] {
            int errorNumber = 0;
            const bool succeeded = unixFileRecv(file, bytes, maxByteCount, &received, &errorNumber);
            if (succeeded && received == 0) {
                closedByRemote();
            } else if (!succeeded && errorNumber != EAGAIN) {
                fail("[in___TcpChannelUnixClosureReceiveBytesFunc()] unixFileRecv(): false, error: %~s",
                     unixErrorToString(errorNumber));
            }
        });
        return received;
    }

    void terminate() {
        unlessEnded([&] {
            if (shutdown(unixFileDescriptor(file), SHUT_WR) == -1 && errno != ENOTCONN) {
                fail("[in___TcpChannelUnixClosureTerminateFunc()] shutdown(): -1, error: %~s",
                     unixErrorErrnoToString());
            }
        });
    }

    /// A socket tells its error once. Were a send or receive to take that of the connect while it is being checked,
    /// a refused connection would count as established; so until then they take turns with the check.
    void unlessEnded(auto useSocket) {
        std::optional<pb::LockGuard> guard;
        if (connecting()) {
            guard.emplace(&connectLock_);
            checkConnect();
        }
        if (!end()) {
            useSocket();
        }
    }

    bool connecting() const { return !active() && !end(); }

    void watchConnect() {
        unixFilePollErrorAddSignalable(file, signalable_);
        unixFilePollWriteAddAlertable(file, alertable_);
        const pb::LockGuard guard(&connectLock_);
        checkConnect();
        if (!connecting()) {
            pbProcessHalt(process_);
        }
    }

    void checkConnect() {
        if (!connecting()) {
            return;
        }
        if (socketError()) {
            return fail("[in___TcpChannelUnixClosureProcessFunc()] unixFilePollError(): true");
        }
        if (!unixFilePollWrite(file)) {
            return;
        }
        int errorNumber = 0;
        socklen_t length = sizeof errorNumber;
        if (getsockopt(unixFileDescriptor(file), SOL_SOCKET, SO_ERROR, &errorNumber, &length) == -1 ||
            errorNumber != 0) {
            return fail("[in___TcpChannelUnixClosureProcessFunc()] SO_ERROR: true");
        }
        trace.text("[in___TcpChannelUnixClosureProcessFunc()] active: true");
        pbSignalAssert(active_);
    }

    void closedByRemote() {
        trace.text("[in___TcpChannelUnixClosureReceiveBytesFunc()] unixFileRecv(): true, received: 0");
        Ending expected = Ending::none;
        ending_.compare_exchange_strong(expected, Ending::closed);
        pbSignalAssert(end_);
    }

    void fail(const char* line) {
        trace.failure(line);
        assertError();
    }

    void fail(pb::Format<PB_NEW(PbString)> format, PB_NEW(PbString) reason) {
        trace.failure(format, std::move(reason));
        assertError();
    }

    void assertError() {
        ending_ = Ending::failed;
        pbSignalAssert(end_);
        pbSignalAssert(error_);
    }

    Ref<InTcpAddress> remoteAddress_;
    TcpAddressClaim claim_;

    std::atomic<Ending> ending_ = Ending::none;
    const Ref<PbSignal> end_ = pbSignalCreate();
    const Ref<PbSignal> error_ = pbSignalCreate();
    const Ref<PbSignal> active_ = pbSignalCreate();

    pb::Lock connectLock_;
    Ref<PbProcess> process_;
    Ref<PbSignalable> signalable_;
    Ref<PbAlertable> alertable_;
};

}  // namespace

int64_t unixChannelBytesReceived(PbObj* backend) {
    return pb::is<Channel>(backend) ? pb::as<Channel>(backend)->bytesReceived() : -1;
}

int64_t unixChannelRoundTrip(PbObj* backend) {
    return pb::is<Channel>(backend) ? pb::as<Channel>(backend)->roundTrip() : -1;
}

int64_t unixChannelRemoteScopeId(PbObj* backend) {
    return pb::is<Channel>(backend) ? pb::as<Channel>(backend)->remoteScopeId() : -1;
}

Ref<InTcpChannelPeer> tryConnectUnixChannel(InStack* stack, InQosStack* qosStack, int64_t optionalLocalPort,
                                            InTcpAddress* remoteAddress, int64_t flags, TrAnchor* anchor) {
    const Ref channel = pb::make<Channel>(stack, qosStack, flags, anchor);
    channel->trace.property("inRemoteTcpAddress", "%o", remoteAddress);
    std::optional setup = channel->tryBeginSetup();
    std::optional socket = setup ? setup->tryConnect(optionalLocalPort, remoteAddress) : std::nullopt;
    return socket ? channel->start(std::move(*socket)) : nullptr;
}

Ref<InTcpChannelPeer> tryAdoptUnixChannel(InStack* stack, InQosStack* qosStack, pb::Descriptor accepted, int64_t flags,
                                          TrAnchor* anchor) {
    const Ref channel = pb::make<Channel>(stack, qosStack, flags, anchor);
    std::optional setup = channel->tryBeginSetup();
    std::optional socket = setup ? setup->tryAdopt(std::move(accepted)) : std::nullopt;
    return socket ? channel->start(std::move(*socket)) : nullptr;
}

}  // namespace in
