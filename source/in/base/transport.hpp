/// What the public objects of TCP and UDP share: the stacks that they stand on, and the forwarding to their peer.
#pragma once

#include <in/in_filter.h>
#include <in/in_map_stack.h>
#include <in/in_map_stack_peer.h>
#include <in/in_qos_stack.h>
#include <in/in_stack.h>
#include <pb/cxx/object.hpp>
#include <tr/cxx/stream.hpp>

#include "base/getter.hpp"

namespace in {

/// What a caller of Transport::tryMap says when the map stack has no peer, or its wrapper could not be made.
struct MapTexts {
    const char* noMapper;
    const char* wrapFailed;
};

/// All but the first may be null.
struct Stacks {
    Ref<InStack> stack;
    Ref<InQosStack> qosStack;
    Ref<InMapStack> mapStack;
    Ref<InFilter> filter;
};

/// The base of a channel, listener or proposal. It is complete before it is handed out, and constant from then on.
template <class T, class Peer, class Address>
struct Transport : pb::Object<T>, Stacks {
    Transport(const char* traceName, Stacks stacks, TrAnchor* anchor)
        : Stacks(std::move(stacks)), trace(traceName, anchor) {
        PB_ASSERT(stack);
        inStackTraceCompleteAnchor(stack, trace.anchor(TR_ANCHOR_USES));
        if (qosStack) {
            inQosStackTraceCompleteAnchor(qosStack, trace.anchor());
        }
        if (mapStack) {
            inMapStackTraceCompleteAnchor(mapStack, trace.anchor());
        }
        if (filter) {
            inFilterTraceCompleteAnchor(filter, trace.anchor());
        }
    }

    using TryWrap = PB_NEW(Peer) (*)(InMapStackPeer*, Peer*, TrAnchor*);

    /// With a map stack, puts its wrapper in the peer's place.
    bool tryMap(TryWrap tryWrap, const MapTexts& texts) {
        Ref<InMapStackPeer> mapper;
        return tryFindMapper(mapper, texts.noMapper) && tryWrapPeer(mapper, tryWrap, texts.wrapFailed);
    }

    /// With a map stack, the peer that wraps; false when it has none. Without one, the mapper stays null.
    bool tryFindMapper(Ref<InMapStackPeer>& mapper, const char* noMapper) const {
        if (!mapStack) {
            return true;
        }
        mapper = inMapStackPeer(mapStack);
        if (!mapper) {
            trace.failure(noMapper);
        }
        return mapper != nullptr;
    }

    /// With a mapper, puts its wrapper in the peer's place.
    bool tryWrapPeer(InMapStackPeer* mapper, TryWrap tryWrap, const char* wrapFailed) {
        if (!mapper) {
            return true;
        }
        peer = tryWrap(mapper, peer, trace.anchor(TR_ANCHOR_BACKEND));
        if (!peer) {
            trace.failure(wrapFailed);
        }
        return peer != nullptr;
    }

    const tr::Stream trace;
    Ref<Peer> peer;
    Ref<Address> localAddress;
    int64_t flags = 0;
};

}  // namespace in
