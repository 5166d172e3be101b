#include <vxa_admin/vxa_admin_module.h>

#include <pb/cxx/module.hpp>

#include "base/components.hpp"
#include "base/installations.hpp"
#include "base/waiting_calls.hpp"
#include "base/working_directory.hpp"
#include "execute/release.hpp"
#include "tools/tools.hpp"

namespace {

// clang-format off

/// These serve the module's objects, and so stop only once the loader has seen the last one go.
constexpr pb::Component foundations[] = {
    PB_COMPONENT(vxaAdmin___ExecuteRelease),
    PB_COMPONENT(vxaAdmin___WaitingCalls),
    PB_COMPONENT(vxaAdmin___Installations),
    PB_COMPONENT(vxaAdmin___ServiceState),
    PB_COMPONENT(vxaAdmin___UserState),
    PB_COMPONENT(vxaAdmin___NetworkDeviceState),
    PB_COMPONENT(vxaAdmin___Capabilities),
    PB_COMPONENT(vxaAdmin___ShutdownType),
    PB_COMPONENT(vxaAdmin___CarpState),
    PB_COMPONENT(vxaAdmin___CertificateStoreUser),
    PB_COMPONENT(vxaAdmin___CertificateStoreLocation),
    PB_COMPONENT(vxaAdmin___RexecFunctionBackend),
    PB_COMPONENT(vxaAdmin___RexecKey),
};

/// What the module offers over IPC.
constexpr pb::Component offers[] = {
    PB_COMPONENT(vxaAdmin___ShutdownIpc),
    PB_COMPONENT(vxaAdmin___CapabilitiesIpc),
    PB_COMPONENT(vxaAdmin___TimezoneIpc),
    PB_COMPONENT(vxaAdmin___VersionsIpc),
    PB_COMPONENT(vxaAdmin___HostnameIpc),
    PB_COMPONENT(vxaAdmin___AdminUserIpc),
    PB_COMPONENT(vxaAdmin___SshdIpc),
    PB_COMPONENT(vxaAdmin___RepositoryProxyIpc),
    PB_COMPONENT(vxaAdmin___CertificateStoreIpc),
    PB_COMPONENT(vxaAdmin___FileSystemStatsIpc),
    PB_COMPONENT(vxaAdmin___RemoteExecute),
    PB_COMPONENT(vxaAdmin___RexecBuiltInBackends),
    PB_COMPONENT(vxaAdmin___RexecFunctions),
};

// clang-format on

bool vxaAdmin___ModuleStartup() {
    vxa_admin::clearWorkingDirectory();
    pb::startInOrder(foundations);
    pb::startInOrder(offers);
    return true;
}

/// What still runs lets go of the module's objects, which the loader then waits for.
void vxaAdmin___ModuleHalt() {
    vxa_admin::dropWaitingCalls();
    vxaAdmin___AbortFunctionPackageInstalls();
    vxa_admin::releaseCommands();
}

void vxaAdmin___ModuleShutdown() {
    pb::stopInReverse(offers);
}

void vxaAdmin___ModuleShutdownWait() {
    pb::stopInReverse(foundations);
}

}  // namespace

PB_DEFINE_MODULE("vornix Administration", "0.0", "cry cs in ipc iri main misc pb res rfc tr trio", "",
                 .startup = vxaAdmin___ModuleStartup, .halt = vxaAdmin___ModuleHalt,
                 .shutdown = vxaAdmin___ModuleShutdown, .shutdownWait = vxaAdmin___ModuleShutdownWait,
                 .personality = vxaAdmin___ModulePersonality);
