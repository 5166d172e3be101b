#include <vxa_admin/vxa_admin_module.h>

#include <pb/cxx/module.hpp>

#include "base/components.hpp"
#include "base/installations.hpp"
#include "base/working_directory.hpp"

namespace {

/// These serve the module's objects, and so stop only once the loader has seen the last one go.
constexpr pb::Component foundations[] = {
    PB_COMPONENT(vxaAdmin___Installations),
};

bool vxaAdmin___ModuleStartup() {
    vxa_admin::clearWorkingDirectory();
    pb::startInOrder(foundations);
    return true;
}

void vxaAdmin___ModuleShutdownWait() {
    pb::stopInReverse(foundations);
}

}  // namespace

PB_DEFINE_MODULE("vornix Administration", "0.0", "cry cs in ipc iri main misc pb res rfc tr trio", "",
                 .startup = vxaAdmin___ModuleStartup, .halt = vxaAdmin___AbortFunctionPackageInstalls,
                 .shutdownWait = vxaAdmin___ModuleShutdownWait);
