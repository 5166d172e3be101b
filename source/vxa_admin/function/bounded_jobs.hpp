/// The jobs of remote clients, which take the lines as they come. Once `maxHeld` (see job.hpp) waits to be taken, the
/// job's command waits on its writes until the client reads. The public functions make jobs that hold every line, for
/// owners that take them only at the end.
#pragma once

#include <vxa_admin/vxa_admin_function_package_install.h>
#include <vxa_admin/vxa_admin_function_system_update.h>

namespace vxa_admin {

Ref<VxaAdminFunctionPackageInstall> createPackageInstall(PbPath* optFilePath, ResName* optRes, int64_t fileSize,
                                                         PbString* signature, PbString* initiator, PbString* product,
                                                         TrAnchor* anchor, int64_t maxHeld);

Ref<VxaAdminFunctionSystemUpdate> createSystemUpdate(bool singleShot, TrAnchor* anchor, int64_t maxHeld);

}  // namespace vxa_admin
