/*
 * Turns incoming TCP connections into TLS channels in two steps. Listening wraps a TCP proposal
 * together with the listener's stack and its record of pending handshakes; accepting the proposal
 * accepts the TCP channel and passes all three to ins::tryServe(). The remaining calls, for the
 * address, errors and alerts, go straight to the TCP objects.
 */
#include <ins/ins_tls_channel_listener.h>

#include <in/in_tcp_channel_listener.h>
#include <pb/cxx/object.hpp>

#include "tls_channel.hpp"

// Both add only the TLS stack to their TCP counterparts, whose trace streams they share.

struct InsTlsChannelListener : pb::Object<InsTlsChannelListener> {
    Ref<InsStack> stack;
    Ref<InTcpChannelListener> tcp;
    // Made once per listener and shared with its proposals, so the connections of one listener are
    // considered together. Two listeners on the same stack each have their own.
    Ref<ins::PendingHandshakes> pending = pb::make<ins::PendingHandshakes>();
};
PB_DEFINE_CLASS(InsTlsChannelListener, insTlsChannelListener, INS_TLS_CHANNEL_LISTENER);

struct InsTlsChannelProposal : pb::Object<InsTlsChannelProposal> {
    Ref<InsStack> stack;
    Ref<InTcpChannelProposal> tcp;
    // The proposal holds its own references to this and the stack, so it can still be accepted
    // after the listener is gone.
    Ref<ins::PendingHandshakes> pending;
};
PB_DEFINE_CLASS(InsTlsChannelProposal, insTlsChannelProposal, INS_TLS_CHANNEL_PROPOSAL);

namespace {

// Returns a borrowed pointer that lasts as long as the listener holds its TCP listener. The
// assertion here covers the functions below that go through it.
InTcpChannelListener* tcpOf(InsTlsChannelListener* listener) {
    PB_ASSERT(listener);
    return listener->tcp;
}

}  // namespace

// Does not ask the stack for a session. A stack without a usable identity therefore still gets a
// listener, and the failure shows when a proposal is accepted.
PB_NEW(InsTlsChannelListener) insTlsChannelListenerTryCreate(InsStack* stack, InStack* inStack, InQosStack* qosStack,
                                                             InMapStack* mapStack, InFilter* filter,
                                                             int64_t optionalLocalPort, int64_t tcpFlags,
                                                             TrAnchor* anchor) {
    PB_ASSERT(stack);
    const Ref tcp = inTcpChannelListenerTryCreate(inStack, qosStack, mapStack, filter, optionalLocalPort,
                                                  ins::tcpFlagsForTls(tcpFlags), anchor);
    return tcp ? pb::make<InsTlsChannelListener>(stack, tcp) : nullptr;
}

PB_NEW(InTcpAddress) insTlsChannelListenerLocalAddress(InsTlsChannelListener* listener) {
    return inTcpChannelListenerLocalAddress(tcpOf(listener));
}

bool insTlsChannelListenerError(InsTlsChannelListener* listener) {
    return inTcpChannelListenerError(tcpOf(listener));
}

void insTlsChannelListenerErrorAddSignalable(InsTlsChannelListener* listener, PbSignalable* signalable) {
    inTcpChannelListenerErrorAddSignalable(tcpOf(listener), signalable);
}

void insTlsChannelListenerErrorDelSignalable(InsTlsChannelListener* listener, PbSignalable* signalable) {
    inTcpChannelListenerErrorDelSignalable(tcpOf(listener), signalable);
}

PB_NEW(InsTlsChannelProposal) insTlsChannelListenerListen(InsTlsChannelListener* listener) {
    // tcpOf() asserts the listener before the next line reads its fields.
    const Ref tcp = inTcpChannelListenerListen(tcpOf(listener));
    return tcp ? pb::make<InsTlsChannelProposal>(listener->stack, tcp, listener->pending) : nullptr;
}

void insTlsChannelListenerListenAddAlertable(InsTlsChannelListener* listener, PbAlertable* alertable) {
    inTcpChannelListenerListenAddAlertable(tcpOf(listener), alertable);
}

void insTlsChannelListenerListenDelAlertable(InsTlsChannelListener* listener, PbAlertable* alertable) {
    inTcpChannelListenerListenDelAlertable(tcpOf(listener), alertable);
}

void insTlsChannelProposalTraceCompleteAnchor(InsTlsChannelProposal* proposal, TrAnchor* anchor) {
    PB_ASSERT(proposal);
    inTcpChannelProposalTraceCompleteAnchor(proposal->tcp, anchor);
}

// Null has two causes: the TCP proposal yields no channel, or the stack yields no session. In the
// second case the TCP connection was already accepted, and the local reference to it is dropped on
// return.
PB_NEW(InsTlsChannel) insTlsChannelProposalAccept(InsTlsChannelProposal* proposal) {
    PB_ASSERT(proposal);
    const Ref tcp = inTcpChannelProposalAccept(proposal->tcp);
    return tcp ? ins::tryServe(proposal->stack, tcp, proposal->pending) : nullptr;
}
