/// RTP/RTCP pairs: two TCP listeners or two UDP channels, on an even port and the next.
#pragma once

#include <pb/cxx/lock.hpp>

#include <string>
#include <vector>

#include "base/socket.hpp"
#include "base/transport.hpp"

namespace in {

/// Searches take turns, so that none takes the partner port of another.
constinit inline pb::Lock rtpRtcpLock;

/// What a protocol brings to the making of a pair. `Object` is its public class.
template <class Object, class Peer>
struct RtpRtcpFactory {
    /// The functions that the trace speaks of, and the annotations of the two halves.
    struct Names {
        const char* createPair;
        const char* createPeerPair;
        const char* create;
        const char* createPeer;
        const char* rtp;
        const char* rtcp;
    };

    Names names;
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

        const tr::Stream trace = streamOf(names.createPair, anchor);
        const TraceSite site = {trace, names.createPair};
        const std::optional peers = tryCreatePeers(stacks, flags, trace.anchor(TR_ANCHOR_BACKEND));
        if (!peers) {
            site.failure("%lc(): false", names.createPeerPair);
            return false;
        }

        const auto tryCreateOn = [&](Peer* peer, const char* annotation) -> Ref<Object> {
            return tryCreate(stacks.stack, stacks.qosStack, stacks.mapStack, stacks.filter, -1, 0, peer,
                             trace.anchor(annotation, TR_ANCHOR_ENTRY));
        };
        const Ref even = tryCreateOn(peers->rtp, names.rtp);
        const Ref odd = even ? tryCreateOn(peers->rtcp, names.rtcp) : nullptr;
        if (!odd) {
            site.failure("%lc(): false", names.create);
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

    static tr::Stream streamOf(const char* function, TrAnchor* anchor) {
        return tr::Stream((std::string(function) + "()").c_str(), anchor);
    }

    std::optional<Peers> tryCreatePeers(const Stacks& stacks, int64_t flags, TrAnchor* anchor) const {
        const tr::Stream trace = streamOf(names.createPeerPair, anchor);
        const TraceSite site = {trace, names.createPeerPair};
        const pb::LockGuard guard(&rtpRtcpLock);
        const std::optional snapshot = StackSnapshot::tryTake(stacks.stack, site);
        if (!snapshot) {
            return std::nullopt;
        }
        const PortRange range = (*snapshot.*portRange)().value_or(PortRange{1, 65535});

        // A port whose partner lies outside the range stays bound, so that the next attempt gets another.
        for (std::vector<Ref<Peer>> unpaired; unpaired.size() <= maxUnpaired;) {
            const Ref first = tryCreatePeerAt({snapshot->address(), -1}, stacks, flags, site);
            if (!first) {
                return std::nullopt;
            }
            const int64_t partnerPort = peerEndpoint(first).port ^ 1;
            if (!range.contains(partnerPort)) {
                unpaired.push_back(first);
                continue;
            }
            const Ref partner = tryCreatePeerAt({snapshot->address(), partnerPort}, stacks, flags, site);
            if (!partner) {
                return std::nullopt;
            }
            const Peers peers = partnerPort % 2 == 0 ? Peers{partner, first} : Peers{first, partner};
            peerTraceCompleteAnchor(peers.rtp, trace.anchor(names.rtp, TR_ANCHOR_ENTRY));
            peerTraceCompleteAnchor(peers.rtcp, trace.anchor(names.rtcp, TR_ANCHOR_ENTRY));
            return peers;
        }
        site.failure("Failed to set up consecutive RTP/RTCP ports.");
        return std::nullopt;
    }

    /// Fails too if the stack has moved to another address meanwhile.
    Ref<Peer> tryCreatePeerAt(const Endpoint& wanted, const Stacks& stacks, int64_t flags, TraceSite site) const {
        Ref peer = tryCreatePeer(stacks.stack, stacks.qosStack, wanted.port, flags, site.trace.anchor(TR_ANCHOR_ENTRY));
        if (!peer) {
            site.failure("%lc(): null", names.createPeer);
            return nullptr;
        }
        if (!inAddressEquals(peerEndpoint(peer).address, wanted.address)) {
            site.failure("ina != stackAddress");
            return nullptr;
        }
        return peer;
    }
};

}  // namespace in
