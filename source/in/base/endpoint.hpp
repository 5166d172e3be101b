/// What TCP and UDP addresses share, which is everything but their names.
#pragma once

#include <in/in_address.h>
#include <pb/cxx/options.hpp>

namespace in {

// The plain value beneath the endpoint classes: T in the templates below derives from it, and the
// macros wrap its methods as exports. It checks nothing when built directly, so a port that comes
// from a caller has to pass portOk in the macros first.
struct Endpoint {
    // The macros assert that this is not null before they create an endpoint or replace the
    // address, and `restore` returns nothing without one.
    Ref<InAddress> address;
    // From 1 to 65535 in whatever `restore` gives. `fromSockaddr` refuses 0, and the macros leave
    // the range to the portOk they are given.
    int64_t port;

    // Reads the two keys that `store` writes. Text that is no address, or a port that is missing
    // or out of range, gives nullopt, so damaged data does not abort; only a null store trips the
    // assertion.
    static std::optional<Endpoint> restore(PbStore* store);
    /// Keeps the `known` address, which may be null, if it is the right one.
    static std::optional<Endpoint> fromSockaddr(const sockaddr* source, socklen_t length, InAddress* known);

    PB_NEW(PbStore) store() const;
    PB_NEW(PbString) toString() const;
    int64_t compare(const Endpoint& other) const;
};

// Carries a missing value on as null, so that the exported functions can return the result
// directly.
template <class T>
Ref<T> makeEndpoint(const std::optional<Endpoint>& value) {
    return value ? pb::make<T>(*value) : nullptr;
}

// `endpoint` is both input and output: it may hold null or the result of an earlier call. Failure
// leaves null there and returns false. A caller that reads datagrams in a loop can pass the same
// variable each time, and a repeated sender then needs no new endpoint object.
template <class T>
bool convertFromSockaddr(T** endpoint, const sockaddr* source, socklen_t length) {
    PB_ASSERT(endpoint);
    // A borrowed pointer, good only until `*endpoint` is changed below.
    const T* known = *endpoint;
    const std::optional value = Endpoint::fromSockaddr(source, length, known ? known->address.get() : nullptr);
    // Two cases share this branch: without a value makeEndpoint gives null, which drops the old
    // object, and without an old object it gives a new one.
    if (!value || !known) {
        pb::assign(endpoint, makeEndpoint<T>(value));
    } else if (value->address != known->address || value->port != known->port) {
        // Unsharing comes first so that other holders of the old object keep their value. The cast
        // assigns just the address and the port and leaves the rest of the object alone.
        static_cast<Endpoint&>(pb::unshare(endpoint)) = *value;
    }
    return value.has_value();
}

}  // namespace in

/// An endpoint's creation, which checks the port as the protocol does, its copy and its stored form.
#define IN_DEFINE_ENDPOINT(Type, create, createFrom, storeOf, tryRestore, portOk, portOkText) \
    PB_NEW(Type) create(InAddress* ina, int64_t port) {                                       \
        PB_ASSERT(ina);                                                                       \
        PB_ASSERT_AS(portOk(port), portOkText);                                               \
        return pb::make<Type>(in::Endpoint{ina, port});                                       \
    }                                                                                         \
    PB_NEW(Type) createFrom(Type* source) {                                                   \
        return pb::copy(source);                                                              \
    }                                                                                         \
    PB_NEW(PbStore) storeOf(Type* endpoint) {                                                 \
        PB_ASSERT(endpoint);                                                                  \
        return endpoint->store();                                                             \
    }                                                                                         \
    PB_NEW(Type) tryRestore(PbStore* store) {                                                 \
        return in::makeEndpoint<Type>(in::Endpoint::restore(store));                          \
    }                                                                                         \
    static_assert(true, "wants a semicolon")

/// An endpoint's address, which is never null, and its port, which must meet the protocol's check.
#define IN_DEFINE_ENDPOINT_PARTS(Type, addressOf, setAddress, portOf, setPort, portOk, portOkText) \
    PB_NEW(InAddress) addressOf(Type* self) {                                                      \
        PB_ASSERT(self);                                                                           \
        return self->address;                                                                      \
    }                                                                                              \
    void setAddress(Type** self, InAddress* address) {                                             \
        PB_ASSERT(address);                                                                        \
        pb::unshare(self).address = address;                                                       \
    }                                                                                              \
    int64_t portOf(Type* endpoint) {                                                               \
        PB_ASSERT(endpoint);                                                                       \
        return endpoint->port;                                                                     \
    }                                                                                              \
    void setPort(Type** endpoint, int64_t port) {                                                  \
        PB_ASSERT_AS(portOk(port), portOkText);                                                    \
        pb::unshare(endpoint).port = port;                                                         \
    }                                                                                              \
    static_assert(true, "wants a semicolon")

/// The conversions of an endpoint to and from a socket address.
#define IN_DEFINE_ENDPOINT_SOCKADDR(Type, convertToSockaddr, tryConvertFromSockaddr)         \
    void convertToSockaddr(Type* endpoint, sockaddr_storage* result, socklen_t* length) {    \
        PB_ASSERT(endpoint);                                                                 \
        in___AddressConvertToSockaddr(endpoint->address, result, length, endpoint->port);    \
    }                                                                                        \
    bool tryConvertFromSockaddr(Type** endpoint, const sockaddr* source, socklen_t length) { \
        return in::convertFromSockaddr(endpoint, source, length);                            \
    }                                                                                        \
    static_assert(true, "wants a semicolon")
