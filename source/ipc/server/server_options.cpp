#include <ipc/ipc_server_options.h>

#include <pb/pb_identifier.h>
#include <pb/cxx/store.hpp>

#include "base/connection_options.hpp"

struct IpcServerOptions : pb::Object<IpcServerOptions>, ipc::ConnectionOptions {
    Ref<PbString> identifier;

    int64_t compare(const IpcServerOptions& other) const {
        int64_t order = pb::compare(identifier, other.identifier);
        order = order != 0 ? order : compareStacks(other);
        return order != 0 ? order : compareNumbers(other);
    }
};
PB_DEFINE_CLASS(IpcServerOptions, ipcServerOptions, IPC_SERVER_OPTIONS);

PB_DEFINE_OPTIONAL(IpcServerOptions, ipcServerOptionsIdentifier, ipcServerOptionsSetIdentifier, ipcServerOptionsHasIdentifier, ipcServerOptionsDelIdentifier, identifier);
IPC_DEFINE_CONNECTION_OPTIONS(IpcServerOptions, ipcServerOptions);

PB_DEFINE_CREATE(IpcServerOptions, ipcServerOptionsCreate, ipcServerOptionsCreateFrom);

PB_NEW(PbStore) ipcServerOptionsStore(IpcServerOptions* options, bool full) {
    PB_ASSERT(options);
    Ref store = options->store(full);
    pb::put(store, "identifier", options->identifier);
    return store;
}

PB_NEW(IpcServerOptions) ipcServerOptionsRestore(PbStore* store) {
    Ref options = pb::make<IpcServerOptions>();
    options->restore(store);
    options->identifier = pb::readText(store, "identifier");
    return options;
}

void ipcServerOptionsSetIdentifierRandom(IpcServerOptions** options) {
    pb::unshare(options).identifier = pbIdentifierString(Ref(pbIdentifierCreate()));
}

const ipc::ConnectionOptions& ipc::connectionOptions(IpcServerOptions* options) {
    return *options;
}
