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

/// The accessors of an in::Transport: `TraceCompleteAnchor`, `Stack`, `QosStack`, `MapStack` and `Filter` with their
/// `Has`, `Peer`, `LocalAddress` and `Flags`.
#define IN_DEFINE_TRANSPORT(Type, prefix, Address)                               \
    void prefix##TraceCompleteAnchor(Type* self, TrAnchor* anchor) {             \
        PB_ASSERT(self);                                                         \
        self->trace.complete(anchor);                                            \
    }                                                                            \
    IN_DEFINE_GETTER(Type, prefix##Stack, PB_NEW(InStack), stack);               \
    IN_DEFINE_GETTER(Type, prefix##QosStack, PB_NEW(InQosStack), qosStack);      \
    IN_DEFINE_GETTER(Type, prefix##HasQosStack, bool, qosStack);                 \
    IN_DEFINE_GETTER(Type, prefix##MapStack, PB_NEW(InMapStack), mapStack);      \
    IN_DEFINE_GETTER(Type, prefix##HasMapStack, bool, mapStack);                 \
    IN_DEFINE_GETTER(Type, prefix##Filter, PB_NEW(InFilter), filter);            \
    IN_DEFINE_GETTER(Type, prefix##HasFilter, bool, filter);                     \
    IN_DEFINE_GETTER(Type, prefix##Peer, PB_NEW(Type##Peer), peer);              \
    IN_DEFINE_GETTER(Type, prefix##LocalAddress, PB_NEW(Address), localAddress); \
    IN_DEFINE_GETTER(Type, prefix##Flags, int64_t, flags)

/// `<prefix><Name>` with its `AddSignalable` and `DelSignalable`, each left to the peer's operation of that name.
#define IN_FORWARD_SIGNAL(Type, prefix, Name)  \
    bool prefix##Name(Type* self) {            \
        PB_ASSERT(self);                       \
        return prefix##Peer##Name(self->peer); \
    }                                          \
    IN___FORWARD_REGISTRATION(Type, prefix, Name, Signalable)

/// The same for `<prefix><Name>AddAlertable` and `<prefix><Name>DelAlertable`.
#define IN_FORWARD_ALERT(Type, prefix, Name) IN___FORWARD_REGISTRATION(Type, prefix, Name, Alertable)

#define IN___FORWARD_REGISTRATION(Type, prefix, Name, Target)        \
    void prefix##Name##Add##Target(Type* self, Pb##Target* target) { \
        PB_ASSERT(self);                                             \
        prefix##Peer##Name##Add##Target(self->peer, target);         \
    }                                                                \
    void prefix##Name##Del##Target(Type* self, Pb##Target* target) { \
        PB_ASSERT(self);                                             \
        prefix##Peer##Name##Del##Target(self->peer, target);         \
    }                                                                \
    static_assert(true, "wants a semicolon")
