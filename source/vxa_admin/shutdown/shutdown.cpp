#include <vxa_admin/vxa_admin_shutdown.h>

#include <ipc/cxx/functions.hpp>
#include <pb/cxx/names.hpp>
#include <pb/cxx/store.hpp>

#include <sys/reboot.h>
#include <unistd.h>

#include "base/components.hpp"
#include "base/waiting_calls.hpp"

namespace {

constexpr pb::Name typeNames[] = {PB_NAME(VXA_ADMIN_SHUTDOWN_TYPE_HALT), PB_NAME(VXA_ADMIN_SHUTDOWN_TYPE_REBOOT)};
constinit pb::EnumTable typeTable{typeNames};

void vxaAdmin___Shutdown(PbObj*, IpcServerRequest* request) {
    const std::optional type = pb::readEnum(ipc::payloadStore(request), "shutdownType", vxaAdminShutdownTypeFromString);
    ipcServerRequestRespond(request, type && vxaAdminShutdown(*type), nullptr);
}

constexpr ipc::Function functions[] = {{"vxaAdminShutdown", vxa_admin::mayWait<vxaAdmin___Shutdown>}};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___ShutdownType, typeTable);
PB_DEFINE_COMPONENT(vxaAdmin___ShutdownIpc, registered);

PB_DEFINE_CHECKED_NAMES(
    vxaAdminShutdownTypeFromString,
    vxaAdminShutdownTypeToString,
    typeTable,
    VXA_ADMIN_SHUTDOWN_TYPE_OK,
    "VXA_ADMIN_SHUTDOWN_TYPE_OK( st )");

bool vxaAdminShutdown(int64_t st) {
    PB_ASSERT_AS(VXA_ADMIN_SHUTDOWN_TYPE_OK(st), "VXA_ADMIN_SHUTDOWN_TYPE_OK( st )");
    sync();
    return reboot(st == VXA_ADMIN_SHUTDOWN_TYPE_REBOOT ? RB_AUTOBOOT : RB_POWER_OFF) == 0;
}
