/*
 * Locates, loads and saves the access file, "ipc.qxaccess" in the data directory. The load
 * functions all end in ipc___AccessLoadFromFileWithReason, which gives null on failure, and differ
 * only in where the path comes from and whether a reason is wanted. Saving writes a header with
 * the sort that loading checks for.
 */
#include <ipc/ipc_access.h>

#include <pb/pb_path_file.h>
#include <pb/pb_path_trust.h>
#include <pb/pb_runtime.h>
#include <pb/pb_runtime_paths.h>
#include <pb/pb_runtime_validate.h>
#include <pb/pb_store_encoding.h>

namespace {

Ref<PbPath> accessFileIn(PbRuntimePaths* paths) {
    Ref path = pbRuntimePathsPath(paths, PB_RUNTIME_PATH_DATA);
    // Without a data directory the null path is passed on, and ipcAccessSave then returns false
    // without writing.
    if (path) {
        pbPathAppendComponentFilenameCstr(path.slot(), "ipc.qxaccess", -1);
    }
    return path;
}

}  // namespace

PB_NEW(PbPath) ipc___AccessFilePath() {
    return accessFileIn(Ref(pbRuntimePaths()));
}

PB_NEW(PbPath) ipc___AccessFilePathForProduct(PbString* productName) {
    PB_ASSERT_AS(pbRuntimeValidateProductName(productName), "pbRuntimeValidateProductName( productName )");
    const Ref paths = pb___RuntimePathsForProduct(pbRuntimeFlags(), productName);
    return paths ? accessFileIn(paths) : nullptr;
}

PB_NEW(IpcAccess) ipcAccessLoad() {
    return pb::convert(Ref(ipc___AccessFilePath()), ipcAccessLoadFromFile);
}

PB_NEW(IpcAccess) ipcAccessLoadForProduct(PbString* productName) {
    return pb::convert(Ref(ipc___AccessFilePathForProduct(productName)), ipcAccessLoadFromFile);
}

PB_NEW(IpcAccess) ipcAccessLoadFromFile(PbPath* path) {
    return ipc___AccessLoadFromFileWithReason(path, nullptr);
}

PB_NEW(IpcAccess) ipc___AccessLoadFromFileWithReason(PbPath* path, PbString** optionalReason) {
    Ref<PbStoreHeader> header;
    const Ref store = pb___PathSecretReadStore(path, header.slot(), optionalReason);
    // A header has to name the access sort, but a store that comes without a header is accepted as
    // it is.
    if (!store || (header && !pbStoreHeaderIsTypeSort(header, ipcAccessSort()))) {
        return nullptr;
    }
    return ipcAccessRestore(store);
}

bool ipcAccessSave(IpcAccess* access) {
    PB_ASSERT(access);
    const Ref path = ipc___AccessFilePath();
    return path && ipcAccessSaveToFile(access, path);
}

bool ipcAccessSaveToFile(IpcAccess* access, PbPath* path) {
    Ref header = pbStoreHeaderCreateFromSort(ipcAccessSort(), true);
    pbStoreHeaderGenerateInfo(header.slot());
    const Ref content = pbStoreEncode(Ref(ipcAccessStore(access)), header);
    // Mode 0600 lets only the owner read and write the file, which matters because it can contain
    // the client's private key.
    return pb___PathFileReplace(path, content, 0600);
}
