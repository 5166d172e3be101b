/// The package installations that are running, which the module's halt aborts.
#pragma once

#include <pb/pb_exec.h>
#include <pb/pb_obj.h>

/// Keeps the installation until it is deleted again. The abort function is called with it, under no lock.
void vxaAdmin___AddFunctionPackageInstall(PbObj* install, PbSignalFunc abortFunc);
/// Does nothing for one that is not registered.
void vxaAdmin___DelFunctionPackageInstall(PbObj* install);

void vxaAdmin___AbortFunctionPackageInstalls();
