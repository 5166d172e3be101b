#include <ipc/ipc_client_options.h>

#include <in/in_dns_idna.h>
#include <pb/cxx/store.hpp>

#include "base/connection_options.hpp"

namespace {

bool hostOk(PbString* host) {
    return inDnsIdnaDomainNameOk(host) || Ref(inAddressTryCreateFromString(host));
}

}  // namespace

struct IpcClientOptions : pb::Object<IpcClientOptions>, ipc::ConnectionOptions {
    Ref<PbString> host;

    int64_t compare(const IpcClientOptions& other) const {
        int64_t order = compareStacks(other);
        order = order != 0 ? order : pb::compare(host, other.host);
        return order != 0 ? order : compareNumbers(other);
    }
};
PB_DEFINE_CLASS(IpcClientOptions, ipcClientOptions, IPC_CLIENT_OPTIONS);

PB_DEFINE_CHECKED_OPTIONAL(IpcClientOptions, ipcClientOptionsHost, ipcClientOptionsSetHost, ipcClientOptionsHasHost, ipcClientOptionsDelHost, host, hostOk(host));
IPC_DEFINE_CONNECTION_OPTIONS(IpcClientOptions, ipcClientOptions);

PB_DEFINE_CREATE(IpcClientOptions, ipcClientOptionsCreate, ipcClientOptionsCreateFrom);

PB_NEW(PbStore) ipcClientOptionsStore(IpcClientOptions* options, bool full) {
    PB_ASSERT(options);
    Ref store = options->store(full);
    pb::put(store, "host", options->host);
    return store;
}

PB_NEW(IpcClientOptions) ipcClientOptionsRestore(PbStore* store) {
    Ref options = pb::make<IpcClientOptions>();
    options->restore(store);
    if (const Ref host = pb::readText(store, "host"); host && hostOk(host)) {
        options->host = host;
    }
    return options;
}

const ipc::ConnectionOptions& ipc::connectionOptions(IpcClientOptions* options) {
    return *options;
}
