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

#define DEFINE_NUMBER(number, hasNumber, setNumber, delNumber, member, argument, condition) \
    int64_t number(InNwInterfaceState* state) {                                             \
        PB_ASSERT(state);                                                                   \
        return state->member;                                                               \
    }                                                                                       \
    bool hasNumber(InNwInterfaceState* state) {                                             \
        return number(state) != unknown;                                                    \
    }                                                                                       \
    void setNumber(InNwInterfaceState** state, int64_t argument) {                          \
        PB_ASSERT_AS(condition, #condition);                                                \
        pb::unshare(state).member = argument;                                               \
    }                                                                                       \
    void delNumber(InNwInterfaceState** state) {                                            \
        pb::unshare(state).member = unknown;                                                \
    }                                                                                       \
    static_assert(true, "wants a semicolon")

#define DEFINE_SET(vector, length, at, has, set, del, Type, member, argument, condition) \
    PB_NEW(PbVector) vector(InNwInterfaceState* state) {                                 \
        PB_ASSERT(state);                                                                \
        return pbDictKeysVector(state->member);                                          \
    }                                                                                    \
    int64_t length(InNwInterfaceState* state) {                                          \
        PB_ASSERT(state);                                                                \
        return pbDictLength(state->member);                                              \
    }                                                                                    \
    PB_NEW(Type) at(InNwInterfaceState* state, int64_t index) {                          \
        PB_ASSERT(state);                                                                \
        return pb::as<Type>(pbDictKeyAt(state->member, index));                          \
    }                                                                                    \
    bool has(InNwInterfaceState* state, Type* argument) {                                \
        PB_ASSERT(state);                                                                \
        PB_ASSERT(argument);                                                             \
        return pbDictHasObjKey(state->member, pb::obj(argument));                        \
    }                                                                                    \
    void set(InNwInterfaceState** state, Type* argument) {                               \
        PB_ASSERT(argument);                                                             \
        PB_ASSERT_AS(condition, #condition);                                             \
        insert(pb::unshare(state).member, pb::obj(argument));                            \
    }                                                                                    \
    void del(InNwInterfaceState** state, Type* argument) {                               \
        PB_ASSERT(argument);                                                             \
        pbDictDelObjKey(pb::unshare(state).member.slot(), pb::obj(argument));            \
    }                                                                                    \
    static_assert(true, "wants a semicolon")

// clang-format off
PB_DEFINE_OPTIONAL(InNwInterfaceState, inNwInterfaceStateDisplayName, inNwInterfaceStateSetDisplayName, inNwInterfaceStateHasDisplayName, inNwInterfaceStateDelDisplayName, displayName);
DEFINE_NUMBER(inNwInterfaceStateStatus, inNwInterfaceStateHasStatus, inNwInterfaceStateSetStatus, inNwInterfaceStateDelStatus, status, status, IN_NW_INTERFACE_STATUS_OK( status ));
DEFINE_SET(inNwInterfaceStateLayer2AddressesVector, inNwInterfaceStateLayer2AddressesLength, inNwInterfaceStateLayer2AddressAt, inNwInterfaceStateLayer2HasAddress, inNwInterfaceStateLayer2SetAddress, inNwInterfaceStateLayer2DelAddress, InNwAddress, layer2Addresses, address, true);
DEFINE_NUMBER(inNwInterfaceStateLayer2Mtu, inNwInterfaceStateLayer2HasMtu, inNwInterfaceStateLayer2SetMtu, inNwInterfaceStateLayer2DelMtu, mtu, mtu, mtu >= 0);
DEFINE_NUMBER(inNwInterfaceStateLayer2SpeedReceive, inNwInterfaceStateLayer2HasSpeedReceive, inNwInterfaceStateLayer2SetSpeedReceive, inNwInterfaceStateLayer2DelSpeedReceive, speedReceive, bitsPerSecond, bitsPerSecond >= 0);
DEFINE_NUMBER(inNwInterfaceStateLayer2SpeedTransmit, inNwInterfaceStateLayer2HasSpeedTransmit, inNwInterfaceStateLayer2SetSpeedTransmit, inNwInterfaceStateLayer2DelSpeedTransmit, speedTransmit, bitsPerSecond, bitsPerSecond >= 0);
DEFINE_SET(inNwInterfaceStateLayer3UnicastAddressesVector, inNwInterfaceStateLayer3UnicastAddressesLength, inNwInterfaceStateLayer3UnicastAddressAt, inNwInterfaceStateLayer3HasUnicastAddress, inNwInterfaceStateLayer3SetUnicastAddress, inNwInterfaceStateLayer3DelUnicastAddress, InAddress, unicastAddresses, ina, inAddressIsUnicast( ina ));
DEFINE_SET(inNwInterfaceStateLayer3NetworksVector, inNwInterfaceStateLayer3NetworksLength, inNwInterfaceStateLayer3NetworkAt, inNwInterfaceStateLayer3HasNetwork, inNwInterfaceStateLayer3SetNetwork, inNwInterfaceStateLayer3DelNetwork, InNetwork, networks, network, true);
// clang-format on
