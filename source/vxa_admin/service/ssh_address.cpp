#include <vxa_admin/vxa_admin_ssh_address.h>

#include <pb/cxx/format.hpp>
#include <pb/cxx/options.hpp>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include "base/text.hpp"

using namespace vxa_admin;

struct VxaAdminSshAddress : pb::Object<VxaAdminSshAddress> {
    Ref<InAddress> address;
    int64_t port;

    int64_t compare(const VxaAdminSshAddress& other) const {
        return pb::compareBy(*this, other, &VxaAdminSshAddress::address, &VxaAdminSshAddress::port);
    }
    PB_NEW(PbString) toString() const { return pb::format("%#s:%i", pb::convert(address, inAddressToHost), port); }
};
PB_DEFINE_CLASS(VxaAdminSshAddress, vxaAdminSshAddress, VXA_ADMIN_SSH_ADDRESS);

PB_DEFINE_OPTIONAL(
    VxaAdminSshAddress,
    vxaAdminSshAddressAddress,
    vxaAdminSshAddressSetAddress,
    vxaAdminSshAddressHasAddress,
    vxaAdminSshAddressDelAddress,
    address);

namespace {

Ref<InAddress> parseHost(std::string_view host) {
    return inAddressTryCreateFromString(pb::string(trimmed(withoutBrackets(trimmed(host)))));
}

Ref<VxaAdminSshAddress> parseListenAddress(std::string_view value) {
    if (const Ref address = parseHost(value)) {
        return vxaAdminSshAddressCreate(address, IN_TCP_PORT_INVALID);
    }
    const size_t colon = value.rfind(':');
    if (colon == value.npos) {
        return nullptr;
    }
    const Ref address = parseHost(value.substr(0, colon));
    const int64_t port = pb::parseInt(pb::chars(pb::string(value.substr(colon + 1))), 10).value_or(0);
    return address && IN_TCP_PORT_OK(port) ? vxaAdminSshAddressCreate(address, port) : nullptr;
}

Ref<VxaAdminSshAddress> parsePort(std::string_view value) {
    const int64_t port = leadingNumber<int64_t>(value).value_or(0);
    return IN_TCP_PORT_OK(port) ? vxaAdminSshAddressCreate(nullptr, port) : nullptr;
}

/// Removes the keyword and the one character that follows it, which is a blank or "=".
bool skipKeyword(std::string_view& line, std::string_view keyword) {
    if (line.size() <= keyword.size() || !line.starts_with(keyword)) {
        return false;
    }
    line.remove_prefix(keyword.size() + 1);
    return true;
}

}  // namespace

PB_NEW(VxaAdminSshAddress) vxaAdminSshAddressCreate(InAddress* optionalAddress, int64_t optionalPort) {
    PB_ASSERT_AS(optionalPort == IN_TCP_PORT_INVALID || IN_TCP_PORT_OK(optionalPort),
                 "optionalPort == IN_TCP_PORT_INVALID || IN_TCP_PORT_OK( optionalPort )");
    return pb::make<VxaAdminSshAddress>(optionalAddress, optionalPort);
}

PB_NEW(VxaAdminSshAddress) vxaAdminSshAddressCreateFrom(VxaAdminSshAddress* source) {
    return pb::copy(source);
}

PB_NEW(PbStore) vxaAdminSshAddressStore(VxaAdminSshAddress* sshAddress) {
    PB_ASSERT(sshAddress);
    Ref store = pbStoreCreate();
    pb::put(store, "address", pb::convert(sshAddress->address, inAddressToString));
    if (vxaAdminSshAddressHasPort(sshAddress)) {
        pb::put(store, "port", sshAddress->port);
    }
    return store;
}

PB_NEW(VxaAdminSshAddress) vxaAdminSshAddressRestore(PbStore* store) {
    PB_ASSERT(store);
    return vxaAdminSshAddressCreate(pb::convert(pb::readText(store, "address"), inAddressTryCreateFromString),
                                    pb::readInt(store, "port", 1, 65535).value_or(IN_TCP_PORT_INVALID));
}

PB_NEW(PbString) vxaAdminSshAddressToConfig(VxaAdminSshAddress* sshAddress) {
    const bool hasPort = vxaAdminSshAddressHasPort(sshAddress);
    if (const Ref host = pb::convert(sshAddress->address, inAddressToHost)) {
        return hasPort ? pb::format("ListenAddress %s:%i", host, sshAddress->port)
                       : pb::format("ListenAddress %s", host);
    }
    return hasPort ? pb::format("Port %i", sshAddress->port) : Ref(pbStringCreate());
}

PB_NEW(VxaAdminSshAddress) vxaAdminSshAddressFromConfig(PbString* line) {
    PB_ASSERT(line);
    const std::string text = pb::utf8(line);
    std::string_view rest = text;
    if (skipKeyword(rest, "ListenAddress")) {
        return parseListenAddress(rest);
    }
    return skipKeyword(rest, "Port") ? parsePort(rest) : nullptr;
}

int64_t vxaAdminSshAddressPort(VxaAdminSshAddress* sshAddress) {
    PB_ASSERT(sshAddress);
    return sshAddress->port;
}

bool vxaAdminSshAddressHasPort(VxaAdminSshAddress* sshAddress) {
    return vxaAdminSshAddressPort(sshAddress) != IN_TCP_PORT_INVALID;
}

void vxaAdminSshAddressSetPort(VxaAdminSshAddress** sshAddress, int64_t port) {
    PB_ASSERT_AS(IN_TCP_PORT_OK(port), "IN_TCP_PORT_OK( port )");
    pb::unshare(sshAddress).port = port;
}

void vxaAdminSshAddressDelPort(VxaAdminSshAddress** sshAddress) {
    pb::unshare(sshAddress).port = IN_TCP_PORT_INVALID;
}
