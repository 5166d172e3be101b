/*
 * Converts between InAddress and the socket API's sockaddr_in and sockaddr_in6, together with the
 * port. Address bytes are copied unchanged, as both sides keep them in network order, while the
 * port is swapped between host and network order. Structures are filled or read as local values
 * and moved with memcpy, so the caller's memory is not accessed through a sockaddr_in or
 * sockaddr_in6 pointer.
 */
#include <in/in_address.h>

#include <netinet/in.h>

#include <cstring>

#include "base/address.hpp"

namespace {

template <class Sockaddr>
void copyOut(const Sockaddr& value, sockaddr_storage* result, socklen_t* length) {
    // Either output may be null. The length is only written, and is that of the concrete
    // structure, not of sockaddr_storage.
    if (result) {
        std::memcpy(result, &value, sizeof value);
    }
    if (length) {
        *length = sizeof value;
    }
}

template <class Sockaddr>
Sockaddr readAs(const sockaddr* source, socklen_t length) {
    // The public function has checked only for the size of a sockaddr_in, so an IPv6 source needs
    // this check before the larger copy.
    PB_ASSERT_AS(length >= sizeof(Sockaddr), "length >= sizeof( Sockaddr )");
    Sockaddr value;
    std::memcpy(&value, source, sizeof value);
    return value;
}

}  // namespace

void in___AddressConvertToSockaddr(InAddress* address, sockaddr_storage* result, socklen_t* length, int64_t port) {
    in___AddressConvertToSockaddrWithScopeId(address, result, length, port, 0);
}

void in___AddressConvertToSockaddrWithScopeId(InAddress* address, sockaddr_storage* result, socklen_t* length,
                                              int64_t port, int64_t scopeId) {
    // Both ranges are checked before the values are narrowed to 16 and 32 bits below.
    PB_ASSERT(port >= 0 && port <= UINT16_MAX);
    PB_ASSERT(scopeId >= 0 && scopeId <= UINT32_MAX);
    if (inAddressIsV4(address)) {
        sockaddr_in value = {.sin_family = AF_INET, .sin_port = htons(port)};
        std::memcpy(&value.sin_addr, address->bytes.data(), sizeof value.sin_addr);
        copyOut(value, result, length);
    } else {
        sockaddr_in6 value = {.sin6_family = AF_INET6, .sin6_port = htons(port)};
        std::memcpy(&value.sin6_addr, address->bytes.data(), sizeof value.sin6_addr);
        // A scope id is kept only for link-local unicast; for other IPv6 addresses, and for IPv4,
        // the argument has no effect.
        value.sin6_scope_id = inAddressIsLinkLocalUnicast(address) ? scopeId : 0;
        copyOut(value, result, length);
    }
}

// `*address` must be null or a valid address on entry, since it is compared with the result.
bool in___AddressTryConvertFromSockaddr(InAddress** address, const sockaddr* source, socklen_t length, int64_t* port) {
    PB_ASSERT(address);
    PB_ASSERT(source);
    PB_ASSERT_AS(length >= sizeof(sockaddr_in), "length >= sizeof( sockaddr_in )");
    InAddress found = {};
    // Marks an unsupported family. A decoded port is between 0 and 65535, so -1 cannot be one, and
    // 0 remains a valid port.
    int64_t foundPort = -1;
    if (source->sa_family == AF_INET) {
        const auto value = readAs<sockaddr_in>(source, length);
        found.version = IN_ADDRESS_VERSION_4;
        std::memcpy(found.bytes.data(), &value.sin_addr, sizeof value.sin_addr);
        foundPort = ntohs(value.sin_port);
    } else if (source->sa_family == AF_INET6) {
        const auto value = readAs<sockaddr_in6>(source, length);
        found.version = IN_ADDRESS_VERSION_6;
        std::memcpy(found.bytes.data(), &value.sin6_addr, sizeof value.sin6_addr);
        foundPort = ntohs(value.sin6_port);
    }

    if (foundPort == -1) {
        // An unsupported family clears the caller's address, reports port -1 and returns false.
        pb::assign(address, nullptr);
    } else if (!*address || found.compare(**address) != 0) {
        // `found` is a local, so the caller gets a copy. An equal address is left in place, which
        // spares the allocation.
        pb::assign(address, pb::copy(&found));
    }
    if (port) {
        *port = foundPort;
    }
    return *address != nullptr;
}
