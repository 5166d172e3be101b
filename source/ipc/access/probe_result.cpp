#include <ipc/ipc_access_probe_result.h>

#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct IpcAccessProbeResult : pb::Object<IpcAccessProbeResult> {
    Ref<IpcClientOptions> clientOptions;
    Ref<InOptions> inOptions;
    Ref<InsStackOptions> insStackOptions;
    Ref<CryX509StackOptions> cryX509StackOptions;
};
PB_DEFINE_CLASS(IpcAccessProbeResult, ipcAccessProbeResult, IPC_ACCESS_PROBE_RESULT);

PB_DEFINE_OPTIONAL(
    IpcAccessProbeResult,
    ipcAccessProbeResultClientOptions,
    ipcAccessProbeResultSetClientOptions,
    ipcAccessProbeResultHasClientOptions,
    ipcAccessProbeResultDelClientOptions,
    clientOptions);
PB_DEFINE_OPTIONAL(
    IpcAccessProbeResult,
    ipcAccessProbeResultInOptions,
    ipcAccessProbeResultSetInOptions,
    ipcAccessProbeResultHasInOptions,
    ipcAccessProbeResultDelInOptions,
    inOptions);
PB_DEFINE_OPTIONAL(
    IpcAccessProbeResult,
    ipcAccessProbeResultInsStackOptions,
    ipcAccessProbeResultSetInsStackOptions,
    ipcAccessProbeResultHasInsStackOptions,
    ipcAccessProbeResultDelInsStackOptions,
    insStackOptions);
PB_DEFINE_OPTIONAL(
    IpcAccessProbeResult,
    ipcAccessProbeResultCryX509StackOptions,
    ipcAccessProbeResultSetCryX509StackOptions,
    ipcAccessProbeResultHasCryX509StackOptions,
    ipcAccessProbeResultDelCryX509StackOptions,
    cryX509StackOptions);

PB_DEFINE_CREATE(IpcAccessProbeResult, ipcAccessProbeResultCreate, ipcAccessProbeResultCreateFrom);

PB_NEW(PbStore) ipcAccessProbeResultStore(IpcAccessProbeResult* result) {
    PB_ASSERT(result);
    Ref store = pbStoreCreate();
    if (result->clientOptions) {
        pb::put(store, "clientOptions", ipcClientOptionsStore(result->clientOptions, false));
    }
    if (result->inOptions) {
        pb::put(store, "inOptions", inOptionsStore(result->inOptions, false));
    }
    if (result->insStackOptions) {
        pb::put(store, "insStackOptions", insStackOptionsStore(result->insStackOptions, false));
    }
    if (result->cryX509StackOptions) {
        pb::put(store, "cryX509StackOptions", cryX509StackOptionsStore(result->cryX509StackOptions, false, true));
    }
    return store;
}

PB_NEW(IpcAccessProbeResult) ipcAccessProbeResultRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref result = pb::make<IpcAccessProbeResult>();
    result->clientOptions = pb::convert(pb::readStore(store, "clientOptions"), ipcClientOptionsRestore);
    result->inOptions = pb::convert(pb::readStore(store, "inOptions"), inOptionsRestore);
    result->insStackOptions = pb::convert(pb::readStore(store, "insStackOptions"), insStackOptionsRestore);
    result->cryX509StackOptions = pb::convert(pb::readStore(store, "cryX509StackOptions"), cryX509StackOptionsRestore);
    return result;
}
