/// The two sides of a peer: the class that holds a function table, and a C++ class that fills one.
#pragma once

#include <in/in_peer.h>
#include <pb/cxx/object.hpp>

#include <functional>

namespace in {

struct SignalFunctions {
    InPeerStateFunc asserted;
    InPeerSignalableFunc add;
    InPeerSignalableFunc del;
};

struct AlertFunctions {
    InPeerAlertableFunc add;
    InPeerAlertableFunc del;
};

/// The base of a peer class. Its table has a member `halt`.
template <class T, class Table>
struct Peer : pb::Object<T> {
    using Functions = Table;

    Peer(PbObj* backend, const Functions& functions) : backend(backend), functions(functions) {}
    ~Peer() { functions.halt(backend); }

    const Ref<PbObj> backend;
    const Functions functions;
};

/// The base of a class whose member functions serve as a peer's: `peerFunc<&Closure::end>` fits wherever the
/// table wants a function with those arguments after the backend.
template <class T>
struct Backend : pb::Object<T> {
    template <auto member, class Result, class... Args>
    static Result peerFunc(PbObj* backend, Args... args) {
        return std::invoke(member, pb::as<T>(backend), args...);
    }
};

}  // namespace in

// The arguments of a peer's creation function as table entries. A missing one aborts with its name.
#define IN_PEER_FUNC(name) (PB_ASSERT_AS(name##Func, #name "Func"), name##Func)
#define IN_PEER_SIGNAL(name) \
    { IN_PEER_FUNC(name), IN_PEER_FUNC(name##AddSignalable), IN_PEER_FUNC(name##DelSignalable) }
#define IN_PEER_ALERT(name) \
    { IN_PEER_FUNC(name##AddAlertable), IN_PEER_FUNC(name##DelAlertable) }
