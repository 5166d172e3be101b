/// The jobs of remote clients, which take the lines as they come. Once the lines that wait, wherever that is, fill the
/// bound (see job.hpp), the job's command waits on its writes until the client reads. Each job holds a share of the
/// descriptors (see job_descriptors.hpp), and none is made while there is none left. The public functions make jobs
/// that hold every line, for owners that take them only at the end.
#pragma once

#include <vxa_admin/vxa_admin_function_package_install.h>
#include <vxa_admin/vxa_admin_function_system_update.h>

namespace vxa_admin {

class OutputBound;

Ref<VxaAdminFunctionPackageInstall> createPackageInstall(PbPath* optFilePath, ResName* optRes, int64_t fileSize,
                                                         PbString* signature, PbString* initiator, PbString* product,
                                                         TrAnchor* anchor, OutputBound* bound);

Ref<VxaAdminFunctionSystemUpdate> createSystemUpdate(bool singleShot, TrAnchor* anchor, OutputBound* bound);

}  // namespace vxa_admin
