#include <vxa_admin/vxa_admin_capabilities.h>

#include <vxa_admin/vxa_admin_service.h>
#include <vxa_admin/vxa_admin_user.h>
#include <pb/cxx/names.hpp>

#include "base/answers.hpp"
#include "base/appliance.hpp"
#include "base/components.hpp"

namespace {

constexpr pb::Name capabilityNames[] = {
    PB_NAME(VXA_ADMIN_CAPABILITY_REBOOT),
    PB_NAME(VXA_ADMIN_CAPABILITY_SHUTDOWN),
    PB_NAME(VXA_ADMIN_CAPABILITY_SYSTEM_UPDATE),
    PB_NAME(VXA_ADMIN_CAPABILITY_REPO_CONFIGURED),
    PB_NAME(VXA_ADMIN_CAPABILITY_VERSION_RETRIEVAL),
    PB_NAME(VXA_ADMIN_CAPABILITY_VORNIX_UPDATE),
    PB_NAME(VXA_ADMIN_CAPABILITY_SET_TIMEZONE),
    PB_NAME(VXA_ADMIN_CAPABILITY_SET_HOSTNAME),
    PB_NAME(VXA_ADMIN_CAPABILITY_SET_DOMAIN),
    PB_NAME(VXA_ADMIN_CAPABILITY_CONFIGURE_ADMIN_USER),
    PB_NAME(VXA_ADMIN_CAPABILITY_CONFIGURE_SSHD),
    PB_NAME(VXA_ADMIN_CAPABILITY_CONFIGURE_NETWORK),
    PB_NAME(VXA_ADMIN_CAPABILITY_RESTART_SERVICES),
    PB_NAME(VXA_ADMIN_CAPABILITY_PACKAGE_INSTALL),
    PB_NAME(VXA_ADMIN_CAPABILITY_REPOSITORY_INSTALL),
    PB_NAME(VXA_ADMIN_CAPABILITY_REPOSITORY_CONFIGURE_PROXY),
};
constinit pb::FlagTable capabilityTable{capabilityNames};

/// Written only at start-up.
constinit int64_t advertised = 0;

int64_t detectCapabilities() {
    int64_t capabilities = VXA_ADMIN_CAPABILITY_REBOOT | VXA_ADMIN_CAPABILITY_SHUTDOWN |
                           VXA_ADMIN_CAPABILITY_SYSTEM_UPDATE | VXA_ADMIN_CAPABILITY_SET_TIMEZONE |
                           VXA_ADMIN_CAPABILITY_SET_HOSTNAME | VXA_ADMIN_CAPABILITY_SET_DOMAIN |
                           VXA_ADMIN_CAPABILITY_PACKAGE_INSTALL;
    if (vxaAdminUserStateCstr(vxa_admin::administratorAccount, -1) >= 0) {
        capabilities |= VXA_ADMIN_CAPABILITY_CONFIGURE_ADMIN_USER;
    }
    if (vxaAdminServiceStateCstr(vxa_admin::sshService, -1) >= 0) {
        capabilities |= VXA_ADMIN_CAPABILITY_CONFIGURE_SSHD;
    }
    return capabilities;
}

void vxaAdmin___Capabilities(PbObj*, IpcServerRequest* request) {
    vxa_admin::answer(request, "capabilities", vxaAdminCapabilitiesToString(advertised));
}

constexpr ipc::Function functions[] = {{"vxaAdminCapabilities", vxaAdmin___Capabilities}};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___Capabilities, capabilityTable);

void vxaAdmin___CapabilitiesIpcStartup() {
    advertised = detectCapabilities();
    registered.start();
}

void vxaAdmin___CapabilitiesIpcShutdown() {
    registered.stop();
}

int64_t vxaAdminCapabilitiesNormalize(int64_t capabilities) {
    return capabilities & 0xFFFF;
}

PB_DEFINE_NAMES(
    vxaAdminCapabilitiesFromString,
    vxaAdminCapabilitiesToString,
    vxaAdminCapabilitiesNormalize,
    capabilityTable);
