/// How an installed product describes itself, in the store file "install-info" of its installation directory.
#pragma once

#include <pb/pb_runtime_paths.h>
#include <pb/pb_runtime_target.h>

/// Immutable and always complete.
PB_DECLARE_CLASS(PB_API, PbRuntimeInstallInfo, pbRuntimeInstallInfo);

/// The texts must pass the checks of pb_runtime_validate.h.
PB_API PB_NEW(PbRuntimeInstallInfo) pb___RuntimeInstallInfoCreate(int64_t os, int64_t hardware, int64_t variant,
                                                                  PbString* productName, PbString* productFriendlyName,
                                                                  PbString* productVersion, PbString* productVendorName,
                                                                  PbString* productCopyright);

PB_API PB_NEW(PbStore) pbRuntimeInstallInfoStore(PbRuntimeInstallInfo* info);
/// Null if a value is missing or invalid.
PB_API PB_NEW(PbRuntimeInstallInfo) pbRuntimeInstallInfoTryRestore(PbStore* store);

// Each gives null for a file that is missing, malformed or of another sort.
PB_API PB_NEW(PbRuntimeInstallInfo) pbRuntimeInstallInfoTryLoad(void);
PB_API PB_NEW(PbRuntimeInstallInfo) pbRuntimeInstallInfoTryLoadForProduct(PbString* productName);
PB_API PB_NEW(PbRuntimeInstallInfo) pbRuntimeInstallInfoTryLoadWithRuntimePaths(PbRuntimePaths* paths);
PB_API PB_NEW(PbRuntimeInstallInfo) pbRuntimeInstallInfoTryLoadFromFile(PbPath* path);

PB_API int64_t pbRuntimeInstallInfoOs(PbRuntimeInstallInfo* info);
PB_API int64_t pbRuntimeInstallInfoHardware(PbRuntimeInstallInfo* info);
PB_API int64_t pbRuntimeInstallInfoVariant(PbRuntimeInstallInfo* info);
PB_API PB_NEW(PbString) pbRuntimeInstallInfoProductName(PbRuntimeInstallInfo* info);
PB_API PB_NEW(PbString) pbRuntimeInstallInfoProductFriendlyName(PbRuntimeInstallInfo* info);
PB_API PB_NEW(PbString) pbRuntimeInstallInfoProductVersion(PbRuntimeInstallInfo* info);
PB_API PB_NEW(PbString) pbRuntimeInstallInfoProductVendorName(PbRuntimeInstallInfo* info);
PB_API PB_NEW(PbString) pbRuntimeInstallInfoProductCopyright(PbRuntimeInstallInfo* info);
