/*
 * Converts the flat interface records at modules/in/info/interfaces to a form in which what was
 * observed of an interface sits in a nested "state" store. nestInterfaceStates reads its way down
 * to the list, rewriteEach hands each record to nestState, and the changed stores are put back on
 * the way up. The helpers each build one part of the new state from the former texts.
 */
#include <in/in_network.h>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include "csupdate/rewrites.hpp"

namespace in::csupdate {
namespace {

// Null for a missing state as well as for a name other than these two.
Ref<PbString> statusOf(const Ref<PbString>& formerState) {
    const std::u32string_view name = formerState ? pb::chars(formerState) : U"";
    if (name == U"IN_SYSTEM_INTERFACE_STATE_DOWN") {
        return pb::string("IN_NW_INTERFACE_STATUS_DOWN");
    }
    if (name == U"IN_SYSTEM_INTERFACE_STATE_UP") {
        return pb::string("IN_NW_INTERFACE_STATUS_UP");
    }
    return nullptr;
}

// Wraps the one former address in a list, as a store whose key "0" holds the entry.
Ref<PbStore> layer2AddressesOf(const Ref<PbString>& mac) {
    if (!mac) {
        return nullptr;
    }
    Ref address = pbStoreCreate();
    pb::put(address, "mac", mac);
    pb::put(address, "type", pb::string("IN_NW_ADDRESS_TYPE_MAC"));
    Ref addresses = pbStoreCreate();
    pb::put(addresses, "0", address);
    return addresses;
}

/// A former entry such as 192.168.1.5/24 gives an address and a network.
void putLayer3(Ref<PbStore>& state, PbStore* formerAddresses) {
    Ref addresses = pbStoreCreateArray();
    Ref networks = pbStoreCreateArray();
    for (const pb::StoreEntry& entry : pb::entries(formerAddresses)) {
        // The whole entry has to parse as a network first; one that does not adds neither address
        // nor network.
        const Ref network = pb::convert(entry.value, inNetworkTryCreateFromString);
        if (!network) {
            continue;
        }
        const std::u32string_view text = pb::chars(entry.value);
        // Without a slash, find gives npos and substr takes the whole text, so a bare address
        // works too.
        if (const Ref address = inAddressTryCreateFromString(pb::string(text.substr(0, text.find(U'/'))))) {
            pbStoreAppendValue(addresses.slot(), Ref(inAddressToStringShrink(address)));
            // An entry without a prefix length still counts as an address but names no network.
            if (inNetworkHasPrefixLength(network)) {
                pbStoreAppendValue(networks.slot(), Ref(inNetworkToString(network)));
            }
        }
    }
    if (pbStoreLength(addresses) > 0) {
        pb::put(state, "layer3UnicastAddresses", addresses);
    }
    if (pbStoreLength(networks) > 0) {
        pb::put(state, "layer3Networks", networks);
    }
}

void nestState(Ref<PbStore>& record) {
    // The former "state" is a text, the new one a store. Finding a store means that the record is
    // converted already, and a second run changes nothing.
    if (pb::readStore(record, "state")) {
        return;
    }
    Ref state = pbStoreCreate();
    pb::put(state, "displayName", pb::readText(record, "displayName"));
    pb::put(state, "status", statusOf(pb::readText(record, "state")));
    pb::put(state, "layer2Addresses", layer2AddressesOf(pb::readText(record, "eui48Address")));
    pb::put(state, "layer2Mtu", pb::readText(record, "mtu"));
    pb::put(state, "layer2SpeedReceive", pb::readText(record, "linkSpeedReceive"));
    pb::put(state, "layer2SpeedTransmit", pb::readText(record, "linkSpeedTransmit"));
    putLayer3(state, pb::readStore(record, "unicastAddresses"));

    // The new store takes over the key "state", which is among those deleted here. It must
    // therefore be put after this loop, and the former values read before it.
    for (const char* former :
         {"displayName", "state", "eui48Address", "mtu", "linkSpeedReceive", "linkSpeedTransmit", "unicastAddresses"}) {
        pbStoreDelCstr(record.slot(), former, -1);
    }
    pb::put(record, "state", state);
}

}  // namespace

void nestInterfaceStates(Ref<PbStore>& configuration) {
    Ref modules = pb::readStore(configuration, "modules");
    Ref module = pb::readStore(modules, "in");
    // Without module information nothing is written. Otherwise the stores go back from the inside
    // out, so that each parent receives its child in the final form.
    if (Ref info = pb::readStore(module, "info")) {
        rewriteEach(info, "interfaces", nestState);
        pb::put(module, "info", info);
        pb::put(modules, "in", module);
        pb::put(configuration, "modules", modules);
    }
}

}  // namespace in::csupdate
