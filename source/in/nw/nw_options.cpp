#include <in/in_nw_options.h>

#include <cs/cs_object.h>
#include <cs/cxx/store.hpp>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct InNwOptions : pb::Object<InNwOptions> {
    Ref<PbString> interfaceIdentifier;
    Ref<CsCondition> condition;
    Ref<PbString> conditionName;
    bool status = false;
    Ref<InAddress> address;
    Ref<InNetwork> network;

    int64_t compare(const InNwOptions& other) const {
        using O = InNwOptions;
        return pb::compareBy(*this, other, &O::interfaceIdentifier, &O::condition, &O::conditionName, &O::status,
                             &O::address, &O::network);
    }
};
PB_DEFINE_CLASS(InNwOptions, inNwOptions, IN_NW_OPTIONS);

PB_DEFINE_CREATE(InNwOptions, inNwOptionsCreate, inNwOptionsCreateFrom);

PB_NEW(PbStore) inNwOptionsStore(InNwOptions* options) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "interfaceIdentifier", options->interfaceIdentifier);
    pb::put(store, "csConditionName", options->conditionName);
    pb::put(store, "status", options->status);
    pb::put(store, "layer3UnicastAddress", pb::convert(options->address, inAddressToString));
    pb::put(store, "layer3Network", pb::convert(options->network, inNetworkToString));
    return store;
}

PB_NEW(InNwOptions) inNwOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref options = inNwOptionsCreate();
    options->interfaceIdentifier = pb::readText(store, "interfaceIdentifier");
    options->conditionName = cs::readObjectName(store, "csConditionName");
    options->status = pb::readBool(store, "status").value_or(false);
    const Ref address = pb::convert(pb::readText(store, "layer3UnicastAddress"), inAddressTryCreateFromString);
    if (address && inAddressIsUnicast(address)) {
        options->address = address;
    }
    options->network = pb::convert(pb::readText(store, "layer3Network"), inNetworkTryCreateFromString);
    return options;
}

bool inNwOptionsStatus(InNwOptions* options) {
    PB_ASSERT(options);
    return options->status;
}

void inNwOptionsSetStatus(InNwOptions** options, bool status) {
    pb::unshare(options).status = status;
}

PB_DEFINE_OPTIONAL(
    InNwOptions,
    inNwOptionsInterfaceIdentifier,
    inNwOptionsSetInterfaceIdentifier,
    inNwOptionsHasInterfaceIdentifier,
    inNwOptionsDelInterfaceIdentifier,
    interfaceIdentifier);
PB_DEFINE_OPTIONAL(
    InNwOptions,
    inNwOptionsCsCondition,
    inNwOptionsSetCsCondition,
    inNwOptionsHasCsCondition,
    inNwOptionsDelCsCondition,
    condition);
PB_DEFINE_CHECKED_OPTIONAL(
    InNwOptions,
    inNwOptionsCsConditionName,
    inNwOptionsSetCsConditionName,
    inNwOptionsHasCsConditionName,
    inNwOptionsDelCsConditionName,
    conditionName,
    csObjectRecordNameOk( conditionName ));
PB_DEFINE_OPTIONAL(
    InNwOptions,
    inNwOptionsLayer3UnicastAddress,
    inNwOptionsSetLayer3UnicastAddress,
    inNwOptionsHasLayer3UnicastAddress,
    inNwOptionsDelLayer3UnicastAddress,
    address);
PB_DEFINE_OPTIONAL(
    InNwOptions,
    inNwOptionsLayer3Network,
    inNwOptionsSetLayer3Network,
    inNwOptionsHasLayer3Network,
    inNwOptionsDelLayer3Network,
    network);
