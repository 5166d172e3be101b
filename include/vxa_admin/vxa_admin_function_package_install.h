/// A job that checks the signature of an RPM package and installs it with yum.
///
/// Another product's package is deleted when the job is over, be it an upload or a resource. The running product's own
/// package **ends this process** with status 0: a detached child then installs it, and writes what yum prints beside
/// the package, with ".log" in place of ".rpm".
///
/// Releasing the handle stops a job whose command has not started, unless the package is all there and the
/// initiator is its product.
#pragma once

#include <cry/cry_pkey.h>
#include <pb/pb_alertable.h>
#include <pb/pb_signalable.h>
#include <res/res.h>
#include <tr/tr.h>
#include <vxa_admin/vxa_admin_job_result.h>
#include <vxa_admin/vxa_admin_module.h>

PB_DECLARE_CLASS(VXA_ADMIN_API, VxaAdminFunctionPackageInstall, vxaAdminFunctionPackageInstall);

/// Give either a path, whose last name the upload of `fileSize` bytes is stored under, or a resource and the size 0.
/// An upload under a name that another job is using fails. The other arguments may be null.
///
/// The signature is in base64. `product` names the package's product, whose service is stopped first; without it, the
/// file name tells whether the package is the running product's or the initiator's.
VXA_ADMIN_API PB_NEW(VxaAdminFunctionPackageInstall) vxaAdminFunctionPackageInstallCreate(
    PbPath* optFilePath, ResName* optRes, int64_t fileSize, PbString* signature, PbString* initiator, PbString* product,
    TrAnchor* anchor);
VXA_ADMIN_API void vxaAdminFunctionPackageInstallTraceCompleteAnchor(VxaAdminFunctionPackageInstall* install,
                                                                     TrAnchor* anchor);

/// Appends to the upload; its last byte starts the check. False if no upload is expected, or if the data goes beyond
/// the announced size or cannot be stored.
VXA_ADMIN_API bool vxaAdminFunctionPackageInstallWrite(VxaAdminFunctionPackageInstall* install, PbBuffer* data);

/// At the end, all output is queued and the result is final.
VXA_ADMIN_API bool vxaAdminFunctionPackageInstallEnd(VxaAdminFunctionPackageInstall* install);
VXA_ADMIN_API void vxaAdminFunctionPackageInstallEndAddSignalable(VxaAdminFunctionPackageInstall* install,
                                                                  PbSignalable* signalable);
VXA_ADMIN_API void vxaAdminFunctionPackageInstallEndDelSignalable(VxaAdminFunctionPackageInstall* install,
                                                                  PbSignalable* signalable);
/// The exit status of yum, or a VXA_ADMIN_JOB_RESULT.
VXA_ADMIN_API int64_t vxaAdminFunctionPackageInstallEndResult(VxaAdminFunctionPackageInstall* install);

/// Takes the oldest line that yum printed, or gives null. The alert is set while lines are queued.
VXA_ADMIN_API PB_NEW(PbString) vxaAdminFunctionPackageInstallOutput(VxaAdminFunctionPackageInstall* install);
VXA_ADMIN_API void vxaAdminFunctionPackageInstallOutputAddAlertable(VxaAdminFunctionPackageInstall* install,
                                                                    PbAlertable* alb);
VXA_ADMIN_API void vxaAdminFunctionPackageInstallOutputDelAlertable(VxaAdminFunctionPackageInstall* install,
                                                                    PbAlertable* alb);

/// Before yum has started, the job stops with VXA_ADMIN_JOB_RESULT_ABORTED and **never announces its end**. Later, it
/// ends as it would have.
VXA_ADMIN_API void vxaAdminFunctionPackageInstallAbort(VxaAdminFunctionPackageInstall* install);

/// Whether the signature, in base64, is that of the file: RSA with SHA-256, as `openssl dgst -sha256 -sign` makes it.
/// False without a signature or a key. The stream, which may be null, is told why a check failed.
VXA_ADMIN_API bool vxaAdmin___FunctionPackageInstallImpSignatureCheck(PbPath* path, PbString* signature,
                                                                      CryPkeyPublic* key, TrStream* stream);
/// The same with the key in the file "package-signing-key.pem" of the product directory.
VXA_ADMIN_API bool vxaAdmin___FunctionPackageInstallImpSignaturesCheck(PbPath* path, PbString* signature,
                                                                       TrStream* stream);
