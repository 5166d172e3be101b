/*
 * Builds endpoints from a store or a socket address and turns them back into a store or text. Both
 * ways in give nullopt if the address cannot be read or the port is 0, so a value that comes back
 * has both parts.
 */
#include "base/endpoint.hpp"

#include <pb/cxx/format.hpp>
#include <pb/cxx/store.hpp>

namespace in {

std::optional<Endpoint> Endpoint::restore(PbStore* store) {
    PB_ASSERT(store);
    const Ref address = pb::convert(pb::readText(store, "address"), inAddressTryCreateFromString);
    const std::optional port = pb::readInt(store, "port", 1, 65535);
    if (!address || !port) {
        return std::nullopt;
    }
    return Endpoint{address, *port};
}

std::optional<Endpoint> Endpoint::fromSockaddr(const sockaddr* source, socklen_t length, InAddress* known) {
    Endpoint endpoint = {known, 0};
    // Anyone can send a datagram from port 0.
    if (!in___AddressTryConvertFromSockaddr(endpoint.address.slot(), source, length, &endpoint.port) ||
        endpoint.port == 0) {
        return std::nullopt;
    }
    return endpoint;
}

PB_NEW(PbStore) Endpoint::store() const {
    Ref store = pbStoreCreate();
    pb::put(store, "address", inAddressToString(address));
    pb::put(store, "port", port);
    return store;
}

PB_NEW(PbString) Endpoint::toString() const {
    // The host form puts brackets round a version 6 address, which keeps its colons apart from the
    // port: [::1]:80.
    return pb::format("%~s:%i", inAddressToHost(address), port);
}

int64_t Endpoint::compare(const Endpoint& other) const {
    return pb::compareBy(*this, other, &Endpoint::address, &Endpoint::port);
}

}  // namespace in
