#include "tcp/tcp_unix.hpp"

#include <pb/cxx/lock.hpp>

#include "base/peer.hpp"
#include "tcp/tcp_socket.hpp"
#include "tcp/tcp_trace.hpp"

namespace in {
namespace {

class Proposal : public Backend<Proposal> {
public:
    static constexpr char sortName[] = "IN___TCP_CHANNEL_PROPOSAL_UNIX_CLOSURE";

    Proposal(InStack* stack, InQosStack* qosStack, pb::Descriptor socket, int64_t flags, TrAnchor* anchor)
        : trace_("IN___TCP_CHANNEL_PROPOSAL_UNIX", anchor),
          stack_(stack),
          qosStack_(qosStack),
          flags_(flags),
          socket_(std::move(socket)) {
        traceTcpFlags(trace_, flags);
    }

    /// Fails for a connection that was reset while it was pending.
    bool tryReadAddresses() {
        localAddress_ = tcpAddress(localEndpoint(
            socket_.get(), trace_,
            "[in___TcpChannelProposalUnixClosureTryGatherConfiguration()] getsockname(): -1, error: %~s"));
        remoteAddress_ =
            localAddress_
                ? tcpAddress(remoteEndpoint(
                      socket_.get(), trace_,
                      "[in___TcpChannelProposalUnixClosureTryGatherConfiguration()] getpeername(): -1, error: %~s"))
                : nullptr;
        if (!remoteAddress_) {
            return false;
        }
        traceTcpAddresses(trace_, localAddress_, remoteAddress_);
        return true;
    }

    Ref<InTcpChannelProposalPeer> createPeer() {
        return inTcpChannelProposalPeerCreate(pb::obj(this), peerFunc<&Proposal::halt>,
                                              peerFunc<&Proposal::traceCompleteAnchor>,
                                              peerFunc<&Proposal::configuration>, peerFunc<&Proposal::accept>);
    }

private:
    void halt() { trace_.text("[in___TcpChannelProposalUnixClosureHaltFunc()]"); }
    void traceCompleteAnchor(TrAnchor* anchor) { trace_.complete(anchor); }

    void configuration(InStack** stack, InTcpAddress** localAddress, InTcpAddress** remoteAddress, int64_t* flags) {
        pb::giveOut(stack, stack_);
        pb::giveOut(localAddress, localAddress_);
        pb::giveOut(remoteAddress, remoteAddress_);
        pb::giveOut(flags, flags_);
    }

    PB_NEW(InTcpChannelPeer) accept() {
        pb::LockGuard guard(&socketLock_);
        pb::Descriptor socket = std::move(socket_);
        guard.leave();
        if (!socket) {
            return nullptr;
        }
        return tryAdoptUnixChannel(stack_, qosStack_, std::move(socket), flags_, trace_.anchor(TR_ANCHOR_SERVES));
    }

    const tr::Stream trace_;
    const Ref<InStack> stack_;
    const Ref<InQosStack> qosStack_;
    const int64_t flags_;
    Ref<InTcpAddress> localAddress_;
    Ref<InTcpAddress> remoteAddress_;

    pb::Lock socketLock_;
    pb::Descriptor socket_;  ///< None once it is handed on.
};

}  // namespace

Ref<InTcpChannelProposalPeer> tryCreateUnixProposal(InStack* stack, InQosStack* qosStack, pb::Descriptor socket,
                                                    int64_t flags, TrAnchor* anchor) {
    const Ref proposal = pb::make<Proposal>(stack, qosStack, std::move(socket), flags, anchor);
    return proposal->tryReadAddresses() ? proposal->createPeer() : nullptr;
}

}  // namespace in
