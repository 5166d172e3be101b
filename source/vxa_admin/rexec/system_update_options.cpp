#include <vxa_admin/vxa_admin_rexec_function_system_update_options.h>

#include <pb/pb_string.h>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct VxaAdminRexecFunctionSystemUpdateOptions : pb::Object<VxaAdminRexecFunctionSystemUpdateOptions> {
    Ref<PbString> initiator;
};
PB_DEFINE_CLASS(VxaAdminRexecFunctionSystemUpdateOptions, vxaAdminRexecFunctionSystemUpdateOptions,
                VXA_ADMIN_REXEC_FUNCTION_SYSTEM_UPDATE_OPTIONS);

using Options = VxaAdminRexecFunctionSystemUpdateOptions;

PB_DEFINE_REQUIRED(
    Options,
    vxaAdminRexecFunctionSystemUpdateOptionsInitiator,
    vxaAdminRexecFunctionSystemUpdateOptionsSetInitiator,
    initiator);

PB_NEW(Options) vxaAdminRexecFunctionSystemUpdateOptionsCreate(PbString* initiator) {
    PB_ASSERT_AS(initiator && pbStringLength(initiator) > 0, "initiator && pbStringLength( initiator ) > 0");
    return pb::make<Options>(initiator);
}

PB_NEW(Options) vxaAdminRexecFunctionSystemUpdateOptionsCreateFrom(Options* source) {
    return pb::copy(source);
}

PB_NEW(PbStore) vxaAdminRexecFunctionSystemUpdateOptionsStore(Options* options) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "initiator", options->initiator);
    return store;
}

PB_NEW(Options) vxaAdminRexecFunctionSystemUpdateOptionsTryRestore(PbStore* store) {
    PB_ASSERT(store);
    const Ref initiator = pb::readText(store, "initiator");
    return initiator && pbStringLength(initiator) > 0 ? pb::make<Options>(initiator) : nullptr;
}
