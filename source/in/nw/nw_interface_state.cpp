#include <in/in_nw_interface_state.h>

#include <pb/cxx/dict.hpp>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

namespace {

constexpr int64_t unknown = -1;

/// A dictionary whose keys are also its values.
using Set = Ref<PbDict>;

void insert(Set& set, PbObj* element) {
    pbDictSetObjKey(set.slot(), element, element);
}

std::optional<int64_t> known(int64_t number) {
    return number != unknown ? std::optional(number) : std::nullopt;
}

Ref<PbStore> storeTexts(const Set& set) {
    Ref array = pbStoreCreateArray();
    for (const auto [element, _] : pb::entries(set)) {
        pbStoreAppendValue(array.slot(), Ref(pbObjToString(element)));
    }
    return array;
}

Ref<PbStore> storeLayer2Addresses(const Set& set) {
    Ref array = pbStoreCreateArray();
    for (const auto [address, _] : pb::entries<InNwAddress>(set)) {
        pbStoreAppendStore(array.slot(), Ref(inNwAddressStore(address)));
    }
    return array;
}

}  // namespace

struct InNwInterfaceState : pb::Object<InNwInterfaceState> {
    bool end = false;
    Ref<PbString> displayName;
    int64_t status = unknown;
    int64_t flags = 0;
    Set layer2Addresses = pbDictCreate();
    int64_t mtu = unknown;
    int64_t speedReceive = unknown;
    int64_t speedTransmit = unknown;
    Set unicastAddresses = pbDictCreate();
    Set networks = pbDictCreate();

    int64_t compare(const InNwInterfaceState& other) const {
        using S = InNwInterfaceState;
        return pb::compareBy(*this, other, &S::end, &S::displayName, &S::status, &S::flags, &S::layer2Addresses,
                             &S::mtu, &S::speedReceive, &S::speedTransmit, &S::unicastAddresses, &S::networks);
    }
};
PB_DEFINE_CLASS(InNwInterfaceState, inNwInterfaceState, IN_NW_INTERFACE_STATE);

PB_DEFINE_CREATE(InNwInterfaceState, inNwInterfaceStateCreate, inNwInterfaceStateCreateFrom);

PB_NEW(PbStore) inNwInterfaceStateStore(InNwInterfaceState* state) {
    PB_ASSERT(state);
    Ref store = pbStoreCreate();
    pb::put(store, "end", state->end);
    pb::put(store, "displayName", state->displayName);
    if (known(state->status)) {
        pb::put(store, "status", inNwInterfaceStatusToString(state->status));
    }
    pb::put(store, "flags", inNwInterfaceFlagsToString(state->flags));
    pb::put(store, "layer2Addresses", storeLayer2Addresses(state->layer2Addresses));
    pb::put(store, "layer2Mtu", known(state->mtu));
    pb::put(store, "layer2SpeedReceive", known(state->speedReceive));
    pb::put(store, "layer2SpeedTransmit", known(state->speedTransmit));
    pb::put(store, "layer3UnicastAddresses", storeTexts(state->unicastAddresses));
    pb::put(store, "layer3Networks", storeTexts(state->networks));
    return store;
}

PB_NEW(InNwInterfaceState) inNwInterfaceStateRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref state = inNwInterfaceStateCreate();
    state->end = pb::readBool(store, "end").value_or(false);
    state->displayName = pb::readText(store, "displayName");
    state->status = pb::readEnum(store, "status", inNwInterfaceStatusFromString).value_or(unknown);
    state->flags = pb::readEnum(store, "flags", inNwInterfaceFlagsFromString).value_or(0);
    state->mtu = pb::readInt(store, "layer2Mtu", 0).value_or(unknown);
    state->speedReceive = pb::readInt(store, "layer2SpeedReceive", 0).value_or(unknown);
    state->speedTransmit = pb::readInt(store, "layer2SpeedTransmit", 0).value_or(unknown);

    for (const pb::StoreEntry& entry : pb::entries(pb::readStore(store, "layer2Addresses"))) {
        if (const Ref address = pb::convert(entry.store, inNwAddressTryRestore)) {
            insert(state->layer2Addresses, address.obj());
        }
    }
    for (const pb::StoreEntry& entry : pb::entries(pb::readStore(store, "layer3UnicastAddresses"))) {
        const Ref address = pb::convert(entry.value, inAddressTryCreateFromString);
        if (address && inAddressIsUnicast(address)) {
            insert(state->unicastAddresses, address.obj());
        }
    }
    for (const pb::StoreEntry& entry : pb::entries(pb::readStore(store, "layer3Networks"))) {
        if (const Ref network = pb::convert(entry.value, inNetworkTryCreateFromString)) {
            insert(state->networks, network.obj());
        }
    }
    return state;
}

bool inNwInterfaceStateEnd(InNwInterfaceState* state) {
    PB_ASSERT(state);
    return state->end;
}

void inNwInterfaceStateSetEnd(InNwInterfaceState** state, bool end) {
    pb::unshare(state).end = end;
}

int64_t inNwInterfaceStateFlags(InNwInterfaceState* state) {
    PB_ASSERT(state);
    return state->flags;
}

void inNwInterfaceStateSetFlags(InNwInterfaceState** state, int64_t flags) {
    pb::unshare(state).flags = inNwInterfaceFlagsNormalize(flags);
}

// The setters abort unless the condition holds of their argument.

PB_DEFINE_OPTIONAL(
    InNwInterfaceState,
    inNwInterfaceStateDisplayName,
    inNwInterfaceStateSetDisplayName,
    inNwInterfaceStateHasDisplayName,
    inNwInterfaceStateDelDisplayName,
    displayName);

int64_t inNwInterfaceStateStatus(InNwInterfaceState* state) {
    PB_ASSERT(state);
    return state->status;
}

bool inNwInterfaceStateHasStatus(InNwInterfaceState* state) {
    return inNwInterfaceStateStatus(state) != unknown;
}

void inNwInterfaceStateSetStatus(InNwInterfaceState** state, int64_t status) {
    PB_ASSERT_AS(IN_NW_INTERFACE_STATUS_OK(status), "IN_NW_INTERFACE_STATUS_OK( status )");
    pb::unshare(state).status = status;
}

void inNwInterfaceStateDelStatus(InNwInterfaceState** state) {
    pb::unshare(state).status = unknown;
}

PB_NEW(PbVector) inNwInterfaceStateLayer2AddressesVector(InNwInterfaceState* state) {
    PB_ASSERT(state);
    return pbDictKeysVector(state->layer2Addresses);
}

int64_t inNwInterfaceStateLayer2AddressesLength(InNwInterfaceState* state) {
    PB_ASSERT(state);
    return pbDictLength(state->layer2Addresses);
}

PB_NEW(InNwAddress) inNwInterfaceStateLayer2AddressAt(InNwInterfaceState* state, int64_t index) {
    PB_ASSERT(state);
    return pb::as<InNwAddress>(pbDictKeyAt(state->layer2Addresses, index));
}

bool inNwInterfaceStateLayer2HasAddress(InNwInterfaceState* state, InNwAddress* address) {
    PB_ASSERT(state);
    PB_ASSERT(address);
    return pbDictHasObjKey(state->layer2Addresses, pb::obj(address));
}

void inNwInterfaceStateLayer2SetAddress(InNwInterfaceState** state, InNwAddress* address) {
    PB_ASSERT(address);
    insert(pb::unshare(state).layer2Addresses, pb::obj(address));
}

void inNwInterfaceStateLayer2DelAddress(InNwInterfaceState** state, InNwAddress* address) {
    PB_ASSERT(address);
    pbDictDelObjKey(pb::unshare(state).layer2Addresses.slot(), pb::obj(address));
}

int64_t inNwInterfaceStateLayer2Mtu(InNwInterfaceState* state) {
    PB_ASSERT(state);
    return state->mtu;
}

bool inNwInterfaceStateLayer2HasMtu(InNwInterfaceState* state) {
    return inNwInterfaceStateLayer2Mtu(state) != unknown;
}

void inNwInterfaceStateLayer2SetMtu(InNwInterfaceState** state, int64_t mtu) {
    PB_ASSERT(mtu >= 0);
    pb::unshare(state).mtu = mtu;
}

void inNwInterfaceStateLayer2DelMtu(InNwInterfaceState** state) {
    pb::unshare(state).mtu = unknown;
}

int64_t inNwInterfaceStateLayer2SpeedReceive(InNwInterfaceState* state) {
    PB_ASSERT(state);
    return state->speedReceive;
}

bool inNwInterfaceStateLayer2HasSpeedReceive(InNwInterfaceState* state) {
    return inNwInterfaceStateLayer2SpeedReceive(state) != unknown;
}

void inNwInterfaceStateLayer2SetSpeedReceive(InNwInterfaceState** state, int64_t bitsPerSecond) {
    PB_ASSERT(bitsPerSecond >= 0);
    pb::unshare(state).speedReceive = bitsPerSecond;
}

void inNwInterfaceStateLayer2DelSpeedReceive(InNwInterfaceState** state) {
    pb::unshare(state).speedReceive = unknown;
}

int64_t inNwInterfaceStateLayer2SpeedTransmit(InNwInterfaceState* state) {
    PB_ASSERT(state);
    return state->speedTransmit;
}

bool inNwInterfaceStateLayer2HasSpeedTransmit(InNwInterfaceState* state) {
    return inNwInterfaceStateLayer2SpeedTransmit(state) != unknown;
}

void inNwInterfaceStateLayer2SetSpeedTransmit(InNwInterfaceState** state, int64_t bitsPerSecond) {
    PB_ASSERT(bitsPerSecond >= 0);
    pb::unshare(state).speedTransmit = bitsPerSecond;
}

void inNwInterfaceStateLayer2DelSpeedTransmit(InNwInterfaceState** state) {
    pb::unshare(state).speedTransmit = unknown;
}

PB_NEW(PbVector) inNwInterfaceStateLayer3UnicastAddressesVector(InNwInterfaceState* state) {
    PB_ASSERT(state);
    return pbDictKeysVector(state->unicastAddresses);
}

int64_t inNwInterfaceStateLayer3UnicastAddressesLength(InNwInterfaceState* state) {
    PB_ASSERT(state);
    return pbDictLength(state->unicastAddresses);
}

PB_NEW(InAddress) inNwInterfaceStateLayer3UnicastAddressAt(InNwInterfaceState* state, int64_t index) {
    PB_ASSERT(state);
    return pb::as<InAddress>(pbDictKeyAt(state->unicastAddresses, index));
}

bool inNwInterfaceStateLayer3HasUnicastAddress(InNwInterfaceState* state, InAddress* ina) {
    PB_ASSERT(state);
    PB_ASSERT(ina);
    return pbDictHasObjKey(state->unicastAddresses, pb::obj(ina));
}

void inNwInterfaceStateLayer3SetUnicastAddress(InNwInterfaceState** state, InAddress* ina) {
    PB_ASSERT(ina);
    PB_ASSERT_AS(inAddressIsUnicast(ina), "inAddressIsUnicast( ina )");
    insert(pb::unshare(state).unicastAddresses, pb::obj(ina));
}

void inNwInterfaceStateLayer3DelUnicastAddress(InNwInterfaceState** state, InAddress* ina) {
    PB_ASSERT(ina);
    pbDictDelObjKey(pb::unshare(state).unicastAddresses.slot(), pb::obj(ina));
}

PB_NEW(PbVector) inNwInterfaceStateLayer3NetworksVector(InNwInterfaceState* state) {
    PB_ASSERT(state);
    return pbDictKeysVector(state->networks);
}

int64_t inNwInterfaceStateLayer3NetworksLength(InNwInterfaceState* state) {
    PB_ASSERT(state);
    return pbDictLength(state->networks);
}

PB_NEW(InNetwork) inNwInterfaceStateLayer3NetworkAt(InNwInterfaceState* state, int64_t index) {
    PB_ASSERT(state);
    return pb::as<InNetwork>(pbDictKeyAt(state->networks, index));
}

bool inNwInterfaceStateLayer3HasNetwork(InNwInterfaceState* state, InNetwork* network) {
    PB_ASSERT(state);
    PB_ASSERT(network);
    return pbDictHasObjKey(state->networks, pb::obj(network));
}

void inNwInterfaceStateLayer3SetNetwork(InNwInterfaceState** state, InNetwork* network) {
    PB_ASSERT(network);
    insert(pb::unshare(state).networks, pb::obj(network));
}

void inNwInterfaceStateLayer3DelNetwork(InNwInterfaceState** state, InNetwork* network) {
    PB_ASSERT(network);
    pbDictDelObjKey(pb::unshare(state).networks.slot(), pb::obj(network));
}
