/// RTP/RTCP pairs: two TCP listeners or two UDP channels, on an even port and the next.
#pragma once

#include <pb/cxx/lock.hpp>

#include <vector>

#include "base/socket.hpp"
#include "base/transport.hpp"

namespace in {

/// Searches take turns, so that none takes the partner port of another.
constinit inline pb::Lock rtpRtcpLock;

/// What a protocol brings to the making of a pair. `Object` is its public class.
template <class Object, class Peer>
struct RtpRtcpFactory {
    /// The names of the two trace streams, what each says on a failure, and the annotations of the two halves.
    struct Texts {
        const char* pairStream;
        const char* peersFailed;
        const char* createFailed;
        const char* peerPairStream;
        StackDownText stackDown;
        const char* createPeerFailed;
        const char* addressMoved;
        const char* portsExhausted;
        const char* rtp;
        const char* rtcp;
    };

    Texts texts;
    std::optional<PortRange> (StackSnapshot::*portRange)() const;
    Ref<Peer> (*tryCreatePeer)(InStack*, InQosStack*, int64_t optionalLocalPort, int64_t flags, TrAnchor*);
    Endpoint (*peerEndpoint)(Peer*);
    void (*peerTraceCompleteAnchor)(Peer*, TrAnchor*);
    PB_NEW(Object) (*tryCreate)(InStack*, InQosStack*, InMapStack*, InFilter*, int64_t optionalLocalPort, int64_t flags,
                                Peer*, TrAnchor*);

    bool tryCreatePair(Object** rtp, Object** rtcp, const Stacks& stacks, int64_t flags, TrAnchor* anchor) const {
        PB_ASSERT(rtp);
        PB_ASSERT(rtcp);
        pb::assign(rtp, nullptr);
        pb::assign(rtcp, nullptr);

        const tr::Stream trace(texts.pairStream, anchor);
        const std::optional peers = tryCreatePeers(stacks, flags, trace.anchor(TR_ANCHOR_BACKEND));
        if (!peers) {
            trace.failure(texts.peersFailed);
            return false;
        }

        const auto tryCreateOn = [&](Peer* peer, const char* annotation) -> Ref<Object> {
            return tryCreate(stacks.stack, stacks.qosStack, stacks.mapStack, stacks.filter, -1, 0, peer,
                             trace.anchor(annotation, TR_ANCHOR_ENTRY));
        };
        const Ref even = tryCreateOn(peers->rtp, texts.rtp);
        const Ref odd = even ? tryCreateOn(peers->rtcp, texts.rtcp) : nullptr;
        if (!odd) {
            trace.failure(texts.createFailed);
            return false;
        }
        pb::assign(rtp, even);
        pb::assign(rtcp, odd);
        return true;
    }

private:
    static constexpr size_t maxUnpaired = 100;

    struct Peers {
        Ref<Peer> rtp;
        Ref<Peer> rtcp;
    };

    std::optional<Peers> tryCreatePeers(const Stacks& stacks, int64_t flags, TrAnchor* anchor) const {
        const tr::Stream trace(texts.peerPairStream, anchor);
        const pb::LockGuard guard(&rtpRtcpLock);
        const std::optional snapshot = StackSnapshot::tryTake(stacks.stack, trace, texts.stackDown);
        if (!snapshot) {
            return std::nullopt;
        }
        const PortRange range = (*snapshot.*portRange)().value_or(PortRange{1, 65535});

        // A port whose partner lies outside the range stays bound, so that the next attempt gets another.
        for (std::vector<Ref<Peer>> unpaired; unpaired.size() <= maxUnpaired;) {
            const Ref first = tryCreatePeerAt({snapshot->address(), -1}, stacks, flags, trace);
            if (!first) {
                return std::nullopt;
            }
            const int64_t partnerPort = peerEndpoint(first).port ^ 1;
            if (!range.contains(partnerPort)) {
                unpaired.push_back(first);
                continue;
            }
            const Ref partner = tryCreatePeerAt({snapshot->address(), partnerPort}, stacks, flags, trace);
            if (!partner) {
                return std::nullopt;
            }
            const Peers peers = partnerPort % 2 == 0 ? Peers{partner, first} : Peers{first, partner};
            peerTraceCompleteAnchor(peers.rtp, trace.anchor(texts.rtp, TR_ANCHOR_ENTRY));
            peerTraceCompleteAnchor(peers.rtcp, trace.anchor(texts.rtcp, TR_ANCHOR_ENTRY));
            return peers;
        }
        trace.failure(texts.portsExhausted);
        return std::nullopt;
    }

    /// Fails too if the stack has moved to another address meanwhile.
    Ref<Peer> tryCreatePeerAt(const Endpoint& wanted, const Stacks& stacks, int64_t flags,
                              const tr::Stream& trace) const {
        Ref peer = tryCreatePeer(stacks.stack, stacks.qosStack, wanted.port, flags, trace.anchor(TR_ANCHOR_ENTRY));
        if (!peer) {
            trace.failure(texts.createPeerFailed);
            return nullptr;
        }
        if (!inAddressEquals(peerEndpoint(peer).address, wanted.address)) {
            trace.failure(texts.addressMoved);
            return nullptr;
        }
        return peer;
    }
};

}  // namespace in
