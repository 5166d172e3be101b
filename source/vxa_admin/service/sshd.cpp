#include <vxa_admin/vxa_admin_ssh_config.h>

#include <vxa_admin/vxa_admin_service.h>

#include "base/answers.hpp"
#include "base/appliance.hpp"
#include "base/components.hpp"
#include "base/system_files.hpp"
#include "base/waiting_calls.hpp"
#include "service/sshd_config_file.hpp"

using namespace vxa_admin;

namespace {

constexpr char configFile[] = "/etc/ssh/sshd_config";
constexpr char backupFile[] = "/etc/ssh/sshd_config.bak";

bool restartIfRunning() {
    const int64_t state = vxaAdminServiceStateCstr(sshService, -1);
    if (state < 0) {
        return false;
    }
    const int64_t stopped = state & ~VXA_ADMIN_SERVICE_STATE_STARTED;
    return state == stopped ||
           (vxaAdminSetServiceStateCstr(sshService, -1, stopped) && vxaAdminSetServiceStateCstr(sshService, -1, state));
}

void vxaAdmin___SshdState(PbObj*, IpcServerRequest* request) {
    const int64_t state = vxaAdminServiceStateCstr(sshService, -1);
    answer(request, "serviceState", state >= 0 ? vxaAdminServiceStateToString(state) : nullptr);
}

void vxaAdmin___SetSshdState(PbObj*, IpcServerRequest* request) {
    const Ref state = pb::readText(ipc::payloadStore(request), "serviceState");
    answer(request, "success",
           state && vxaAdminSetServiceStateCstr(sshService, -1, vxaAdminServiceStateFromString(state)));
}

void vxaAdmin___SshdConfig(PbObj*, IpcServerRequest* request) {
    answer(request, "config", pb::convert(Ref(vxaAdminSshdConfig()), vxaAdminSshConfigStore));
}

void vxaAdmin___SetSshdConfig(PbObj*, IpcServerRequest* request) {
    const Ref config = pb::convert(pb::readStore(ipc::payloadStore(request), "config"), vxaAdminSshConfigTryRestore);
    answer(request, "success", config && vxaAdminSetSshdConfig(config) && restartIfRunning());
}

constexpr ipc::Function functions[] = {
    {"vxaAdminSshdState", mayWait<vxaAdmin___SshdState>},
    {"vxaAdminSetSshdState", mayWait<vxaAdmin___SetSshdState>},
    {"vxaAdminSshdConfig", mayWait<vxaAdmin___SshdConfig>},
    {"vxaAdminSetSshdConfig", mayWait<vxaAdmin___SetSshdConfig>},
};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___SshdIpc, registered);

PB_NEW(VxaAdminSshConfig) vxaAdminSshdConfig() {
    const std::optional content = readSystemFile(configFile);
    return content ? sshd_config::parse(*content) : nullptr;
}

bool vxaAdminSetSshdConfig(VxaAdminSshConfig* config) {
    PB_ASSERT(config);
    const SystemFileEditor editor;
    const std::optional content = readSystemFile(configFile);
    if (!content) {
        return false;
    }
    const std::string edited = sshd_config::withAddresses(*content, config);
    if (edited == *content) {
        return true;
    }
    // The backup is a convenience, which the change does not depend on.
    editor.replace(backupFile, *content, 0600);
    return editor.replace(configFile, edited);
}
