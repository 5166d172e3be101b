// The option "inTlsStackName" of clients and servers became "insStackName".

#include <cs/cs_update.h>
#include <ipc/ipc_module.h>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include "base/components.hpp"

namespace {

constinit pb::Global<CsUpdateBackend> backend;

void copyTlsStackNames(CsUpdate** update, const char* sortName) {
    const Ref objects = csUpdateObjectsBySortName(*update, pb::string(sortName));
    for (int64_t index = 0; index < csUpdateObjectsLength(objects); ++index) {
        Ref object = csUpdateObjectsObjectAt(objects, index);
        Ref config = csUpdateObjectConfig(object);
        const Ref oldName = pb::readText(config, "inTlsStackName");
        if (oldName && !pb::readText(config, "insStackName")) {
            pb::put(config, "insStackName", oldName);
            csUpdateObjectSetConfig(object.slot(), config);
            csUpdateSetObject(update, Ref(csUpdateObjectsNameAt(objects, index)), object);
        }
    }
}

void migrate(PbObj*, CsUpdate** update) {
    const Ref recorded = csUpdateModuleVersion(*update, ipcModule());
    if (recorded && pbModuleVersionMajor(recorded) > 2) {
        return;
    }
    copyTlsStackNames(update, "IPC_CLIENT");
    copyTlsStackNames(update, "IPC_SERVER");
    csUpdateSetModuleVersion(update, ipcModule(), Ref(pbModuleVersionTryCreateFromCstr("3.0", -1)));
}

}  // namespace

void ipc___Csupdate20220401Startup() {
    backend = csUpdateBackendCreateCstr("2022-04-01", -1, migrate, nullptr);
}

void ipc___Csupdate20220401Shutdown() {
    backend = nullptr;
}
