/*
 * Holds what a client is told about its server and its connection, adding a host to the options it
 * takes from ConnectionOptions. Setters work through the caller's pointer by way of pb::unshare,
 * and the checks keep out values that a connection could not use. Storing and restoring let
 * ConnectionOptions handle its own part and then deal with the host here.
 */
#include <ipc/ipc_client_options.h>

#include <in/in_dns_idna.h>
#include <pb/cxx/store.hpp>

#include "base/connection_options.hpp"

namespace {

// A host is either a domain name or the text of an IP address. The parsed address serves only as a
// test and is dropped at once; the connector parses the text again when it connects.
bool hostOk(PbString* host) {
    return inDnsIdnaDomainNameOk(host) || Ref(inAddressTryCreateFromString(host));
}

}  // namespace

struct IpcClientOptions : pb::Object<IpcClientOptions>, ipc::ConnectionOptions {
    Ref<PbString> host;

    // The first part that differs decides: stacks, then host, then numbers. If the stacks give 0
    // and the hosts give -1, the result is -1 and the numbers are not compared. A new field must
    // be added here too, or options that differ only in it count as equal.
    int64_t compare(const IpcClientOptions& other) const {
        int64_t order = compareStacks(other);
        order = order != 0 ? order : pb::compare(host, other.host);
        return order != 0 ? order : compareNumbers(other);
    }
};
PB_DEFINE_CLASS(IpcClientOptions, ipcClientOptions, IPC_CLIENT_OPTIONS);

PB_DEFINE_CHECKED_OPTIONAL(
    IpcClientOptions,
    ipcClientOptionsHost,
    ipcClientOptionsSetHost,
    ipcClientOptionsHasHost,
    ipcClientOptionsDelHost,
    host,
    hostOk(host));
PB_DEFINE_CHECKED_SETTING(
    IpcClientOptions,
    ipcClientOptionsTransport,
    ipcClientOptionsTransportDefault,
    ipcClientOptionsSetTransport,
    ipcClientOptionsSetTransportDefault,
    transport,
    transport,
    IPC_TRANSPORT_OK( transport ));
PB_DEFINE_OPTIONAL(
    IpcClientOptions,
    ipcClientOptionsInStack,
    ipcClientOptionsSetInStack,
    ipcClientOptionsHasInStack,
    ipcClientOptionsDelInStack,
    inStack);
PB_DEFINE_CHECKED_OPTIONAL(
    IpcClientOptions,
    ipcClientOptionsInStackName,
    ipcClientOptionsSetInStackName,
    ipcClientOptionsHasInStackName,
    ipcClientOptionsDelInStackName,
    inStackName,
    csObjectRecordNameOk( inStackName ));
PB_DEFINE_OPTIONAL(
    IpcClientOptions,
    ipcClientOptionsInsStack,
    ipcClientOptionsSetInsStack,
    ipcClientOptionsHasInsStack,
    ipcClientOptionsDelInsStack,
    insStack);
PB_DEFINE_CHECKED_OPTIONAL(
    IpcClientOptions,
    ipcClientOptionsInsStackName,
    ipcClientOptionsSetInsStackName,
    ipcClientOptionsHasInsStackName,
    ipcClientOptionsDelInsStackName,
    insStackName,
    csObjectRecordNameOk( insStackName ));
PB_DEFINE_OPTIONAL(
    IpcClientOptions,
    ipcClientOptionsInQosStack,
    ipcClientOptionsSetInQosStack,
    ipcClientOptionsHasInQosStack,
    ipcClientOptionsDelInQosStack,
    inQosStack);
PB_DEFINE_CHECKED_OPTIONAL(
    IpcClientOptions,
    ipcClientOptionsInQosStackName,
    ipcClientOptionsSetInQosStackName,
    ipcClientOptionsHasInQosStackName,
    ipcClientOptionsDelInQosStackName,
    inQosStackName,
    csObjectRecordNameOk( inQosStackName ));
PB_DEFINE_OPTIONAL(
    IpcClientOptions,
    ipcClientOptionsInFilter,
    ipcClientOptionsSetInFilter,
    ipcClientOptionsHasInFilter,
    ipcClientOptionsDelInFilter,
    inFilter);
PB_DEFINE_CHECKED_OPTIONAL(
    IpcClientOptions,
    ipcClientOptionsInFilterName,
    ipcClientOptionsSetInFilterName,
    ipcClientOptionsHasInFilterName,
    ipcClientOptionsDelInFilterName,
    inFilterName,
    csObjectRecordNameOk( inFilterName ));
// The check admits 0 and above. The -1 that stands for no maximum is therefore not a value for
// this setter; it is written by ipcClientOptionsDelMaxFrameSize().
PB_DEFINE_CHECKED_SETTING(
    IpcClientOptions,
    ipcClientOptionsMaxFrameSize,
    ipcClientOptionsMaxFrameSizeDefault,
    ipcClientOptionsSetMaxFrameSize,
    ipcClientOptionsSetMaxFrameSizeDefault,
    maxFrameSize,
    maxFrameSize,
    maxFrameSize >= 0);

int64_t ipcClientOptionsPort(IpcClientOptions* options) {
    return ipc::readable(options).port();
}

// Asks whether a port was chosen, not which: a chosen port that equals the default number still
// gives false.
bool ipcClientOptionsPortDefault(IpcClientOptions* options) {
    return !ipc::readable(options).chosenPort;
}

// The right side of an assignment is evaluated first, so the port is checked before the options
// are unshared.
void ipcClientOptionsSetPort(IpcClientOptions** options, int64_t port) {
    pb::unshare(options).chosenPort = ipc::checkedPort(port);
}

void ipcClientOptionsSetPortDefault(IpcClientOptions** options) {
    pb::unshare(options).chosenPort.reset();
}

// Only -1 means that there is no maximum, so a maximum of 0 gives true here.
bool ipcClientOptionsHasMaxFrameSize(IpcClientOptions* options) {
    return ipcClientOptionsMaxFrameSize(options) != -1;
}

// Written straight to the field, as -1 would not pass the check of the setter.
void ipcClientOptionsDelMaxFrameSize(IpcClientOptions** options) {
    pb::unshare(options).maxFrameSize.set(-1);
}

PB_DEFINE_CREATE(IpcClientOptions, ipcClientOptionsCreate, ipcClientOptionsCreateFrom);

PB_NEW(PbStore) ipcClientOptionsStore(IpcClientOptions* options, bool full) {
    PB_ASSERT(options);
    Ref store = options->store(full);
    // The host is declared in IpcClientOptions, so the store() of ConnectionOptions cannot include
    // it.
    pb::put(store, "host", options->host);
    return store;
}

PB_NEW(IpcClientOptions) ipcClientOptionsRestore(PbStore* store) {
    Ref options = pb::make<IpcClientOptions>();
    options->restore(store);
    // The host has to pass the same check as in its setter. One that is absent or not acceptable
    // is passed over without an error, and the options come back without a host.
    if (const Ref host = pb::readText(store, "host"); host && hostOk(host)) {
        options->host = host;
    }
    return options;
}

const ipc::ConnectionOptions& ipc::connectionOptions(IpcClientOptions* options) {
    return *options;
}
