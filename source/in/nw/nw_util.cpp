#include <in/in_nw_util.h>

#include <in/in_nw_interface.h>
#include <in/in_nw_interfaces.h>
#include <pb/cxx/vector.hpp>

#include <set>
#include <vector>

namespace {

/// An interface with its state at one moment.
struct Snapshot {
    Ref<InNwInterface> interface;
    Ref<PbString> identifier;
    Ref<InNwInterfaceState> state;
};

/// In the order of their identifiers.
std::vector<Snapshot> snapshotInterfaces() {
    std::vector<Snapshot> snapshots;
    for (InNwInterface* interface : pb::elements<InNwInterface>(inNwInterfacesVector())) {
        snapshots.push_back({interface, inNwInterfaceIdentifier(interface), inNwInterfaceState(interface)});
    }
    return snapshots;
}

using AddressSet = std::set<Ref<InAddress>, pb::ObjectOrder>;

/// The addresses of the interface with the identifier or, for null, of all.
AddressSet addressesOf(const std::vector<Snapshot>& snapshots, PbString* identifier) {
    AddressSet addresses;
    for (const Snapshot& snapshot : snapshots) {
        if (!identifier || pb::equal(snapshot.identifier, identifier)) {
            for (InAddress* address :
                 pb::elements<InAddress>(inNwInterfaceStateLayer3UnicastAddressesVector(snapshot.state))) {
                addresses.insert(address);
            }
        }
    }
    return addresses;
}

bool allows(InOptions* options, InAddress* address) {
    const Ref network = inOptionsNetwork(options);
    const Ref onlyAddress = inOptionsAddress(options);
    return (!inOptionsHasAddressVersion(options) || inOptionsAddressVersion(options) == inAddressVersion(address)) &&
           (!network || inNetworkContainsAddress(network, address)) &&
           (!onlyAddress || pb::equal(onlyAddress, address)) &&
           (!(inOptionsFlags(options) & IN_FLAG_LOOPBACK_ONLY) || inAddressIsLoopback(address));
}

/// The reach of an address counts for more than staying with it.
int score(const Ref<InAddress>& address, InAddress* previous) {
    const int reach = inAddressIsLoopback(address) ? 2 : inAddressIsLinkLocalUnicast(address) ? 4 : 8;
    return reach + (pb::equal(address, previous) ? 1 : 0);
}

Ref<InAddress> chooseAddress(const AddressSet& candidates, InOptions* options, InAddress* previous) {
    Ref<InAddress> best;
    for (const Ref<InAddress>& candidate : candidates) {
        if (allows(options, candidate) && (!best || score(candidate, previous) > score(best, previous))) {
            best = candidate;
        }
    }
    return best;
}

}  // namespace

void in___NwUtilFindAddressAndInterface(InOptions* opt, InAddress* previousAddress,
                                        InNwInterface* previousPrimaryInterface, InAddress** address,
                                        InNwInterface** primaryInterface, PbVector** interfaces) {
    PB_ASSERT(opt);
    PB_ASSERT(address);
    PB_ASSERT(primaryInterface);
    PB_ASSERT(interfaces);

    const std::vector snapshots = snapshotInterfaces();
    const Ref named = inOptionsInterface(opt);
    const Ref chosen = chooseAddress(addressesOf(snapshots, named), opt, previousAddress);

    // By identifier, since the previous handle is dead if its interface was deleted and made anew.
    const Ref preferred =
        named || !previousPrimaryInterface ? named : Ref(inNwInterfaceIdentifier(previousPrimaryInterface));
    Ref<InNwInterface> primary;
    Ref members = pbVectorCreate();
    for (const auto& [interface, identifier, state] : snapshots) {
        if (pb::equal(identifier, named) || (chosen && inNwInterfaceStateLayer3HasUnicastAddress(state, chosen))) {
            pbVectorAppendObj(members.slot(), interface.obj());
            if (!primary || pb::equal(identifier, preferred)) {
                primary = interface;
            }
        }
    }

    pb::assign(address, chosen);
    pb::assign(primaryInterface, primary);
    pb::assign(interfaces, members);
}

PB_NEW(PbVector) in___NwUtilGatherLayer3UnicastAddressesVector() {
    Ref addresses = pbVectorCreate();
    for (const Ref<InAddress>& address : addressesOf(snapshotInterfaces(), nullptr)) {
        pbVectorAppendObj(addresses.slot(), address.obj());
    }
    return addresses;
}

void in___NwUtilInterfacesUpdateAddSignalable(PbSignalable* sigb) {
    PB_ASSERT(sigb);
    inNwInterfacesUpdateAddSignalable(sigb);
    for (InNwInterface* interface : pb::elements<InNwInterface>(inNwInterfacesVector())) {
        inNwInterfaceUpdateAddSignalable(interface, sigb);
    }
}

void in___NwUtilInterfacesUpdateDelSignalable(PbSignalable* sigb) {
    PB_ASSERT(sigb);
    inNwInterfacesUpdateDelSignalable(sigb);
    for (InNwInterface* interface : pb::elements<InNwInterface>(inNwInterfacesVector())) {
        inNwInterfaceUpdateDelSignalable(interface, sigb);
    }
}
