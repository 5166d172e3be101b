/// The directories of a product. Each but the first can be moved by an environment variable: QX_VORNIXAD_PRODUCT_PATH,
/// and likewise _BIN_PATH, _RES_PATH, _DATA_PATH, _STORAGE_PATH, _TRACE_PATH, _ABORT_PATH and _TEMP_PATH.
#pragma once

#include <pb/pb_path.h>

enum {
    PB_RUNTIME_PATH_INSTALL,       ///< /opt/drevisk/vornixad/
    PB_RUNTIME_PATH_PRODUCT,       ///< The same, unless it is moved.
    PB_RUNTIME_PATH_PRODUCT_BIN,   ///< bin/ below that: the modules.
    PB_RUNTIME_PATH_PRODUCT_RES,   ///< res/
    PB_RUNTIME_PATH_DATA,          ///< ~/.opt/drevisk/vornixad/, or /var/opt/... with PB_RUNTIME_FLAG_SYSTEM.
    PB_RUNTIME_PATH_DATA_STORAGE,  ///< storage/ below that.
    PB_RUNTIME_PATH_DATA_TRACE,    ///< trace/
    PB_RUNTIME_PATH_DATA_ABORT,    ///< abort/
    PB_RUNTIME_PATH_DATA_TEMP,     ///< temp/
};
#define PB_RUNTIME_PATH_OK(rtp) ((rtp) >= PB_RUNTIME_PATH_INSTALL && (rtp) <= PB_RUNTIME_PATH_DATA_TEMP)

/// -1 if the text names no kind.
PB_API int64_t pbRuntimePathFromString(PbString* text);
PB_API PB_NEW(PbString) pbRuntimePathToString(int64_t kind);

/// A copy-on-write value with a directory for some of the kinds.
PB_DECLARE_CLASS(PB_API, PbRuntimePaths, pbRuntimePaths);

/// The running product's directories, which need not exist. There are none with PB_RUNTIME_FLAG_MINIMAL.
PB_API PB_NEW(PbRuntimePaths) pbRuntimePaths(void);
/// The directories that a product has under the given runtime flags. Only the running product's are created.
PB_API PB_NEW(PbRuntimePaths) pb___RuntimePathsForProduct(int64_t flags, PbString* productName);

PB_API PB_NEW(PbRuntimePaths) pbRuntimePathsCreate(void);
PB_API PB_NEW(PbRuntimePaths) pbRuntimePathsCreateFrom(PbRuntimePaths* source);

/// Null if the kind is absent.
PB_API PB_NEW(PbPath) pbRuntimePathsPath(PbRuntimePaths* paths, int64_t kind);
PB_API bool pbRuntimePathsHasPath(PbRuntimePaths* paths, int64_t kind);
/// The path must have PB_PATH_FLAG_DIRECTORY.
PB_API void pbRuntimePathsSetPath(PbRuntimePaths** paths, int64_t kind, PbPath* path);
PB_API void pbRuntimePathsDelPath(PbRuntimePaths** paths, int64_t kind);

PB_API PB_NEW(PbStore) pbRuntimePathsStore(PbRuntimePaths* paths);
/// Skips every entry that is not a kind with a directory.
PB_API PB_NEW(PbRuntimePaths) pbRuntimePathsRestore(PbStore* store);
