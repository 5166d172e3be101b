/*
 * Holds the backend of a map stack, given as an object or by name, and converts the options to and
 * from a store.
 */
#include <in/in_map_options.h>

#include <cs/cs_object.h>
#include <cs/cxx/store.hpp>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

// `backendStack` is a plain `PbObj`, so the type sets no limit on what serves as a backend; the
// name has to pass the record name check.
struct InMapOptions : pb::Object<InMapOptions> {
    Ref<PbObj> backendStack;
    Ref<PbString> backendStackName;
};
PB_DEFINE_CLASS(InMapOptions, inMapOptions, IN_MAP_OPTIONS);

PB_DEFINE_OPTIONAL(
    InMapOptions,
    inMapOptionsBackendStack,
    inMapOptionsSetBackendStack,
    inMapOptionsHasBackendStack,
    inMapOptionsDelBackendStack,
    backendStack);
PB_DEFINE_CHECKED_OPTIONAL(
    InMapOptions,
    inMapOptionsBackendStackName,
    inMapOptionsSetBackendStackName,
    inMapOptionsHasBackendStackName,
    inMapOptionsDelBackendStackName,
    backendStackName,
    csObjectRecordNameOk( backendStackName ));

PB_DEFINE_CREATE(InMapOptions, inMapOptionsCreate, inMapOptionsCreateFrom);

// Only the name is written. Options that held just a backend object therefore come back from
// `inMapOptionsRestore` with neither.
PB_NEW(PbStore) inMapOptionsStore(InMapOptions* options) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "backendStackName", options->backendStackName);
    return store;
}

PB_NEW(InMapOptions) inMapOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref options = pb::make<InMapOptions>();
    options->backendStackName = cs::readObjectName(store, "backendStackName");
    return options;
}
