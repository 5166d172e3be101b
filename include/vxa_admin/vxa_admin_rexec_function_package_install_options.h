/// The parameters of the remote job "packageInstall"; a copy-on-write value. Their meaning is that of the arguments of
/// `vxaAdminFunctionPackageInstallCreate`.
#pragma once

#include <pb/pb_store.h>
#include <vxa_admin/vxa_admin_module.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminRexecFunctionPackageInstallOptions, vxaAdminRexecFunctionPackageInstallOptions);

/// With the size 0 the file name is that of a resource; otherwise so many bytes are to be uploaded. The product may be
/// null, and the other texts must not be empty.
VXA_ADMIN_API PB_NEW(VxaAdminRexecFunctionPackageInstallOptions) vxaAdminRexecFunctionPackageInstallOptionsCreate(
    PbString* fileName, int64_t fileSize, PbString* signature, PbString* initiator, PbString* product);
VXA_ADMIN_API PB_NEW(VxaAdminRexecFunctionPackageInstallOptions) vxaAdminRexecFunctionPackageInstallOptionsCreateFrom(
    VxaAdminRexecFunctionPackageInstallOptions* source);

/// The keys are "fileName", "fileSize", "initiator", "signature" and "product".
VXA_ADMIN_API PB_NEW(PbStore) vxaAdminRexecFunctionPackageInstallOptionsStore(
    VxaAdminRexecFunctionPackageInstallOptions* options);
/// Null unless all but the product are there and valid.
VXA_ADMIN_API PB_NEW(VxaAdminRexecFunctionPackageInstallOptions) vxaAdminRexecFunctionPackageInstallOptionsTryRestore(
    PbStore* store);

VXA_ADMIN_API PB_NEW(PbString) vxaAdminRexecFunctionPackageInstallOptionsFileName(
    VxaAdminRexecFunctionPackageInstallOptions* options);
VXA_ADMIN_API void vxaAdminRexecFunctionPackageInstallOptionsSetFileName(
    VxaAdminRexecFunctionPackageInstallOptions** options, PbString* fileName);

VXA_ADMIN_API int64_t
vxaAdminRexecFunctionPackageInstallOptionsFileSize(VxaAdminRexecFunctionPackageInstallOptions* options);
/// Above 0.
VXA_ADMIN_API void vxaAdminRexecFunctionPackageInstallOptionsSetFileSize(
    VxaAdminRexecFunctionPackageInstallOptions** options, int64_t fileSize);

VXA_ADMIN_API PB_NEW(PbString) vxaAdminRexecFunctionPackageInstallOptionsSignature(
    VxaAdminRexecFunctionPackageInstallOptions* options);
VXA_ADMIN_API void vxaAdminRexecFunctionPackageInstallOptionsSetSignature(
    VxaAdminRexecFunctionPackageInstallOptions** options, PbString* signature);

VXA_ADMIN_API PB_NEW(PbString) vxaAdminRexecFunctionPackageInstallOptionsInitiator(
    VxaAdminRexecFunctionPackageInstallOptions* options);
VXA_ADMIN_API void vxaAdminRexecFunctionPackageInstallOptionsSetInitiator(
    VxaAdminRexecFunctionPackageInstallOptions** options, PbString* initiator);

VXA_ADMIN_API PB_NEW(PbString) vxaAdminRexecFunctionPackageInstallOptionsProduct(
    VxaAdminRexecFunctionPackageInstallOptions* options);
VXA_ADMIN_API void vxaAdminRexecFunctionPackageInstallOptionsSetProduct(
    VxaAdminRexecFunctionPackageInstallOptions** options, PbString* product);
VXA_ADMIN_API bool vxaAdminRexecFunctionPackageInstallOptionsHasProduct(
    VxaAdminRexecFunctionPackageInstallOptions* options);
VXA_ADMIN_API void vxaAdminRexecFunctionPackageInstallOptionsDelProduct(
    VxaAdminRexecFunctionPackageInstallOptions** options);
