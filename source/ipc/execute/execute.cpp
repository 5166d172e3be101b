#include "execute/execute.hpp"

#include "base/components.hpp"

namespace {

constinit pb::State<ipc::Registry<IpcExecuteFunc>> executes;

}  // namespace

PB_DEFINE_COMPONENT(ipc___ExecuteTable, executes);

struct IpcExecute : pb::Object<IpcExecute> {
    Ref<PbString> name;

    ~IpcExecute() { executes->remove(name); }
};
PB_DEFINE_CLASS(IpcExecute, ipcExecute, IPC_EXECUTE);

PB_NEW(IpcExecute) ipcExecuteCreate(PbString* name, IpcExecuteFunc func, PbObj* closure) {
    const bool added = executes->add(name, func, closure);
    PB_ASSERT_AS(added, "!pbDictHasStringKey( ipc___ExecuteTableDict, name )");
    return pb::make<IpcExecute>(name);
}

PB_NEW(IpcExecute) ipcExecuteCreateCstr(const char* name, int64_t nameLength, IpcExecuteFunc func, PbObj* closure) {
    return ipcExecuteCreate(Ref(pbStringCreateFromCstr(name, nameLength)), func, closure);
}

PB_NEW(IpcExecute) ipcExecuteCreateWcstr(const wchar_t* name, int64_t nameLength, IpcExecuteFunc func, PbObj* closure) {
    return ipcExecuteCreate(Ref(pbStringCreateFromWcstr(name, nameLength)), func, closure);
}

ipc::Registry<IpcExecuteFunc>::Match ipc::findExecute(PbString* name) {
    PB_ASSERT_AS(pbNameCamelCaseOk(name, true), "pbNameCamelCaseOk( name, true )");
    return executes->findByPrefix(name);
}
