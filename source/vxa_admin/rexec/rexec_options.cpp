#include <vxa_admin/vxa_admin_rexec_options.h>

#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct VxaAdminRexecOptions : pb::Object<VxaAdminRexecOptions> {
    Ref<PbString> command;
    Ref<PbStore> parameters = nullptr;
    pb::Setting<int64_t, 2000> requestTimeout = {};
};
PB_DEFINE_CLASS(VxaAdminRexecOptions, vxaAdminRexecOptions, VXA_ADMIN_REXEC_OPTIONS);

PB_DEFINE_REQUIRED(VxaAdminRexecOptions, vxaAdminRexecOptionsCommand, vxaAdminRexecOptionsSetCommand, command);
PB_DEFINE_OPTIONAL(
    VxaAdminRexecOptions,
    vxaAdminRexecOptionsParameters,
    vxaAdminRexecOptionsSetParameters,
    vxaAdminRexecOptionsHasParameters,
    vxaAdminRexecOptionsDelParameters,
    parameters);
PB_DEFINE_CHECKED_SETTING(
    VxaAdminRexecOptions,
    vxaAdminRexecOptionsRequestTimeout,
    vxaAdminRexecOptionsRequestTimeoutDefault,
    vxaAdminRexecOptionsSetRequestTimeout,
    vxaAdminRexecOptionsSetRequestTimeoutDefault,
    requestTimeout,
    milliseconds,
    milliseconds >= 0);

PB_NEW(VxaAdminRexecOptions) vxaAdminRexecOptionsCreate(PbString* command) {
    PB_ASSERT(command);
    return pb::make<VxaAdminRexecOptions>(command);
}

PB_NEW(VxaAdminRexecOptions) vxaAdminRexecOptionsCreateFrom(VxaAdminRexecOptions* source) {
    return pb::copy(source);
}

PB_NEW(PbStore) vxaAdminRexecOptionsStore(VxaAdminRexecOptions* options, bool full) {
    PB_ASSERT(options);
    Ref store = pbStoreCreate();
    pb::put(store, "command", options->command);
    pb::put(store, "parameters", options->parameters);
    pb::put(store, "requestTimeout", options->requestTimeout.stored(full));
    return store;
}

PB_NEW(VxaAdminRexecOptions) vxaAdminRexecOptionsTryRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref options = pb::convert(pb::readText(store, "command"), vxaAdminRexecOptionsCreate);
    if (options) {
        options->parameters = pb::readStore(store, "parameters");
        options->requestTimeout.restore(pb::readInt(store, "requestTimeout", 0));
    }
    return options;
}
