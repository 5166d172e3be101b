#include "function/function.hpp"

#include <pb/cxx/store.hpp>

#include "base/components.hpp"
#include "base/registry.hpp"

namespace {

constinit pb::State<ipc::Registry<IpcFunctionFunc>> functions;

}  // namespace

PB_DEFINE_COMPONENT(ipc___FunctionTable, functions);

struct IpcFunction : pb::Object<IpcFunction> {
    Ref<PbString> name;

    ~IpcFunction() { functions->remove(name); }
};
PB_DEFINE_CLASS(IpcFunction, ipcFunction, IPC_FUNCTION);

PB_NEW(IpcFunction) ipcFunctionCreate(PbString* name, IpcFunctionFunc func, PbObj* closure) {
    return ipc___FunctionCreateWithFlags(name, func, closure, 0);
}

PB_NEW(IpcFunction) ipcFunctionCreateCstr(const char* name, int64_t nameLength, IpcFunctionFunc func, PbObj* closure) {
    return ipcFunctionCreate(Ref(pbStringCreateFromCstr(name, nameLength)), func, closure);
}

PB_NEW(IpcFunction) ipcFunctionCreateWcstr(const wchar_t* name, int64_t nameLength, IpcFunctionFunc func,
                                           PbObj* closure) {
    return ipcFunctionCreate(Ref(pbStringCreateFromWcstr(name, nameLength)), func, closure);
}

PB_NEW(IpcFunction) ipc___FunctionCreateWithFlags(PbString* name, IpcFunctionFunc func, PbObj* closure, int64_t flags) {
    PB_ASSERT((flags & ~IPC___FUNCTION_FLAG_RELIEVES_SESSION) == 0);
    const bool added = functions->add(name, func, closure, flags);
    PB_ASSERT_AS(added, "!pbDictHasStringKey( ipc___FunctionsDict, functionName )");
    return pb::make<IpcFunction>(name);
}

bool ipcFunctionTableHasFunction(PbString* name) {
    PB_ASSERT_AS(pbNameCamelCaseOk(name, true), "pbNameCamelCaseOk( name, true )");
    return functions->find(name).has_value();
}

PB_NEW(PbVector) ipcFunctionTableFunctionNamesVector() {
    return functions->names();
}

PB_NEW(PbStore) ipcFunctionTableStore() {
    const Ref empty = pbStoreCreate();
    Ref store = pbStoreCreate();
    for (PbString* name : pb::elements<PbString>(functions->names())) {
        pbStoreSetStore(store.slot(), name, empty);
    }
    return store;
}

std::optional<ipc::FunctionCallback> ipc::findFunction(PbString* name) {
    return functions->find(name);
}
