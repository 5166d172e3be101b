/// What TCP and UDP addresses share, which is everything but their names.
#pragma once

#include <in/in_address.h>
#include <pb/cxx/options.hpp>

namespace in {

struct Endpoint {
    Ref<InAddress> address;
    int64_t port;

    static std::optional<Endpoint> restore(PbStore* store);
    /// Keeps the `known` address, which may be null, if it is the right one.
    static std::optional<Endpoint> fromSockaddr(const sockaddr* source, socklen_t length, InAddress* known);

    PB_NEW(PbStore) store() const;
    PB_NEW(PbString) toString() const;
    int64_t compare(const Endpoint& other) const;
};

template <class T>
Ref<T> makeEndpoint(const std::optional<Endpoint>& value) {
    return value ? pb::make<T>(*value) : nullptr;
}

template <class T>
bool convertFromSockaddr(T** endpoint, const sockaddr* source, socklen_t length) {
    PB_ASSERT(endpoint);
    const T* known = *endpoint;
    const std::optional value = Endpoint::fromSockaddr(source, length, known ? known->address.get() : nullptr);
    if (!value || !known) {
        pb::assign(endpoint, makeEndpoint<T>(value));
    } else if (value->address != known->address || value->port != known->port) {
        static_cast<Endpoint&>(pb::unshare(endpoint)) = *value;
    }
    return value.has_value();
}

}  // namespace in

#define IN_DEFINE_ENDPOINT(Protocol, PROTOCOL)                                                                    \
    PB_NEW(In##Protocol##Address) in##Protocol##AddressCreate(InAddress* ina, int64_t port) {                     \
        PB_ASSERT(ina);                                                                                           \
        PB_ASSERT_AS(IN_##PROTOCOL##_PORT_OK(port), "IN_" #PROTOCOL "_PORT_OK( port )");                          \
        return pb::make<In##Protocol##Address>(in::Endpoint{ina, port});                                          \
    }                                                                                                             \
    PB_NEW(In##Protocol##Address) in##Protocol##AddressCreateFrom(In##Protocol##Address* source) {                \
        return pb::copy(source);                                                                                  \
    }                                                                                                             \
    int64_t in##Protocol##AddressPort(In##Protocol##Address* endpoint) {                                          \
        PB_ASSERT(endpoint);                                                                                      \
        return endpoint->port;                                                                                    \
    }                                                                                                             \
    void in##Protocol##AddressSetPort(In##Protocol##Address** endpoint, int64_t port) {                           \
        PB_ASSERT_AS(IN_##PROTOCOL##_PORT_OK(port), "IN_" #PROTOCOL "_PORT_OK( port )");                          \
        pb::unshare(endpoint).port = port;                                                                        \
    }                                                                                                             \
    PB_NEW(PbStore) in##Protocol##AddressStore(In##Protocol##Address* endpoint) {                                 \
        PB_ASSERT(endpoint);                                                                                      \
        return endpoint->store();                                                                                 \
    }                                                                                                             \
    PB_NEW(In##Protocol##Address) in##Protocol##AddressTryRestore(PbStore* store) {                               \
        return in::makeEndpoint<In##Protocol##Address>(in::Endpoint::restore(store));                             \
    }                                                                                                             \
    void in___##Protocol##AddressConvertToSockaddr(In##Protocol##Address* endpoint, sockaddr_storage* result,     \
                                                   socklen_t* length) {                                           \
        PB_ASSERT(endpoint);                                                                                      \
        in___AddressConvertToSockaddr(endpoint->address, result, length, endpoint->port);                         \
    }                                                                                                             \
    bool in___##Protocol##AddressTryConvertFromSockaddr(In##Protocol##Address** endpoint, const sockaddr* source, \
                                                        socklen_t length) {                                       \
        return in::convertFromSockaddr(endpoint, source, length);                                                 \
    }                                                                                                             \
    PB_DEFINE_REQUIRED(In##Protocol##Address, in##Protocol##AddressAddress, in##Protocol##AddressSetAddress, address)
