// What the configuration database reads as the module's information: the interfaces and their states.

#include <cs/cs_module.h>
#include <in/in_nw_interface.h>
#include <in/in_nw_interfaces.h>
#include <pb/cxx/store.hpp>
#include <pb/cxx/vector.hpp>

#include "base/components.hpp"

namespace {

// Builds the store afresh on each call from the interfaces of that moment. With no interfaces the
// "interfaces" array is still there, but empty.
PB_NEW(PbStore) in___CsModuleInfoFunc(PbObj*) {
    Ref interfaces = pbStoreCreateArray();
    for (InNwInterface* interface : pb::elements<InNwInterface>(inNwInterfacesVector())) {
        Ref entry = pbStoreCreate();
        pb::put(entry, "identifier", inNwInterfaceIdentifier(interface));
        // The state comes as a new reference, which the temporary Ref releases once it has been
        // stored.
        pb::put(entry, "state", inNwInterfaceStateStore(Ref(inNwInterfaceState(interface))));
        pbStoreAppendStore(interfaces.slot(), entry);
    }
    Ref info = pbStoreCreate();
    pb::put(info, "interfaces", interfaces);
    return info;
}

// Keeps the backend alive between startup and shutdown; assigning null drops this reference.
constinit pb::Global<CsModuleBackend> backend;

}  // namespace

void in___CsModuleBackendStartup() {
    backend = csModuleBackendCreate(inModule(), nullptr, nullptr, in___CsModuleInfoFunc, nullptr, nullptr);
}

void in___CsModuleBackendShutdown() {
    backend = nullptr;
}
