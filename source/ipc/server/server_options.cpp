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

PB_DEFINE_OPTIONAL(
    IpcServerOptions,
    ipcServerOptionsIdentifier,
    ipcServerOptionsSetIdentifier,
    ipcServerOptionsHasIdentifier,
    ipcServerOptionsDelIdentifier,
    identifier);
PB_DEFINE_CHECKED_SETTING(
    IpcServerOptions,
    ipcServerOptionsTransport,
    ipcServerOptionsTransportDefault,
    ipcServerOptionsSetTransport,
    ipcServerOptionsSetTransportDefault,
    transport,
    transport,
    IPC_TRANSPORT_OK( transport ));
PB_DEFINE_OPTIONAL(
    IpcServerOptions,
    ipcServerOptionsInStack,
    ipcServerOptionsSetInStack,
    ipcServerOptionsHasInStack,
    ipcServerOptionsDelInStack,
    inStack);
PB_DEFINE_CHECKED_OPTIONAL(
    IpcServerOptions,
    ipcServerOptionsInStackName,
    ipcServerOptionsSetInStackName,
    ipcServerOptionsHasInStackName,
    ipcServerOptionsDelInStackName,
    inStackName,
    csObjectRecordNameOk( inStackName ));
PB_DEFINE_OPTIONAL(
    IpcServerOptions,
    ipcServerOptionsInsStack,
    ipcServerOptionsSetInsStack,
    ipcServerOptionsHasInsStack,
    ipcServerOptionsDelInsStack,
    insStack);
PB_DEFINE_CHECKED_OPTIONAL(
    IpcServerOptions,
    ipcServerOptionsInsStackName,
    ipcServerOptionsSetInsStackName,
    ipcServerOptionsHasInsStackName,
    ipcServerOptionsDelInsStackName,
    insStackName,
    csObjectRecordNameOk( insStackName ));
PB_DEFINE_OPTIONAL(
    IpcServerOptions,
    ipcServerOptionsInQosStack,
    ipcServerOptionsSetInQosStack,
    ipcServerOptionsHasInQosStack,
    ipcServerOptionsDelInQosStack,
    inQosStack);
PB_DEFINE_CHECKED_OPTIONAL(
    IpcServerOptions,
    ipcServerOptionsInQosStackName,
    ipcServerOptionsSetInQosStackName,
    ipcServerOptionsHasInQosStackName,
    ipcServerOptionsDelInQosStackName,
    inQosStackName,
    csObjectRecordNameOk( inQosStackName ));
PB_DEFINE_OPTIONAL(
    IpcServerOptions,
    ipcServerOptionsInFilter,
    ipcServerOptionsSetInFilter,
    ipcServerOptionsHasInFilter,
    ipcServerOptionsDelInFilter,
    inFilter);
PB_DEFINE_CHECKED_OPTIONAL(
    IpcServerOptions,
    ipcServerOptionsInFilterName,
    ipcServerOptionsSetInFilterName,
    ipcServerOptionsHasInFilterName,
    ipcServerOptionsDelInFilterName,
    inFilterName,
    csObjectRecordNameOk( inFilterName ));
PB_DEFINE_CHECKED_SETTING(
    IpcServerOptions,
    ipcServerOptionsMaxFrameSize,
    ipcServerOptionsMaxFrameSizeDefault,
    ipcServerOptionsSetMaxFrameSize,
    ipcServerOptionsSetMaxFrameSizeDefault,
    maxFrameSize,
    maxFrameSize,
    maxFrameSize >= 0);

int64_t ipcServerOptionsPort(IpcServerOptions* options) {
    return ipc::readable(options).port();
}

bool ipcServerOptionsPortDefault(IpcServerOptions* options) {
    return !ipc::readable(options).chosenPort;
}

void ipcServerOptionsSetPort(IpcServerOptions** options, int64_t port) {
    pb::unshare(options).chosenPort = ipc::checkedPort(port);
}

void ipcServerOptionsSetPortDefault(IpcServerOptions** options) {
    pb::unshare(options).chosenPort.reset();
}

bool ipcServerOptionsHasMaxFrameSize(IpcServerOptions* options) {
    return ipcServerOptionsMaxFrameSize(options) != -1;
}

void ipcServerOptionsDelMaxFrameSize(IpcServerOptions** options) {
    pb::unshare(options).maxFrameSize.set(-1);
}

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
