#include <in/in_nw_address.h>

#include <pb/cxx/names.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/store.hpp>

#include "base/components.hpp"

namespace {

constexpr pb::Name typeNames[] = {PB_NAME(IN_NW_ADDRESS_TYPE_MAC)};
constinit pb::EnumTable typeTable{typeNames};

}  // namespace

PB_DEFINE_COMPONENT(in___NwAddressType, typeTable);

PB_DEFINE_CHECKED_NAMES(
    inNwAddressTypeFromString,
    inNwAddressTypeToString,
    typeTable,
    IN_NW_ADDRESS_TYPE_OK,
    "IN_NW_ADDRESS_TYPE_OK( at )");

struct InNwAddress : pb::Object<InNwAddress> {
    int64_t type;
    Ref<InNwMacAddress> mac;

    int64_t compare(const InNwAddress& other) const {
        return pb::compareBy(*this, other, &InNwAddress::type, &InNwAddress::mac);
    }
};
PB_DEFINE_CLASS(InNwAddress, inNwAddress, IN_NW_ADDRESS);

PB_NEW(InNwAddress) inNwAddressCreateMac(InNwMacAddress* mac) {
    PB_ASSERT(mac);
    return pb::make<InNwAddress>(IN_NW_ADDRESS_TYPE_MAC, mac);
}

int64_t inNwAddressType(InNwAddress* address) {
    PB_ASSERT(address);
    return address->type;
}

PB_NEW(InNwMacAddress) inNwAddressMac(InNwAddress* address) {
    PB_ASSERT(address);
    return address->mac;
}

bool inNwAddressHasMac(InNwAddress* address) {
    PB_ASSERT(address);
    return address->mac != nullptr;
}

PB_NEW(PbStore) inNwAddressStore(InNwAddress* address) {
    PB_ASSERT(address);
    Ref store = pbStoreCreate();
    pb::put(store, "type", inNwAddressTypeToString(address->type));
    pb::put(store, "mac", pb::convert(address->mac, inNwMacAddressToString));
    return store;
}

PB_NEW(InNwAddress) inNwAddressTryRestore(PbStore* store) {
    PB_ASSERT(store);
    if (pb::readEnum(store, "type", inNwAddressTypeFromString) != IN_NW_ADDRESS_TYPE_MAC) {
        return nullptr;
    }
    const Ref mac = pb::convert(pb::readText(store, "mac"), inNwMacAddressTryCreateFromString);
    return pb::convert(mac, inNwAddressCreateMac);
}
