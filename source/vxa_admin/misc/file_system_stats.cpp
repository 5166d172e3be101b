// The IPC function with which a client checks for space before an upload.

#include <pb/pb_path_stat.h>
#include <pb/pb_runtime_paths.h>
#include <ipc/cxx/functions.hpp>
#include <pb/cxx/store.hpp>

#include "base/components.hpp"
#include "base/waiting_calls.hpp"

namespace {

/// Without a valid path, it is the data directory that is measured.
Ref<PbStore> measure(Ref<PbString> pathText) {
    Ref path = pb::convert(pathText, pbPathTryDecode);
    if (!path) {
        path = pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_DATA);
        pathText = pb::convert(path, pbPathTryEncode);
    }
    const Ref status = pb::convert(path, pbPathStatFilesystem);
    if (!pathText || !status || pbStatFilesystemSize(status) < 0) {
        return nullptr;
    }
    Ref stats = pbStoreCreate();
    pb::put(stats, "path", pathText);
    pb::put(stats, "total", pbStatFilesystemSize(status));
    pb::put(stats, "free", pbStatFilesystemAvailableSize(status));
    return stats;
}

void vxaAdmin___FileSystemStats(PbObj*, IpcServerRequest* request) {
    const Ref arguments = ipc::payloadStore(request);
    if (const Ref stats = arguments ? measure(pb::readText(arguments, "path")) : nullptr) {
        ipc::respond(request, stats);
    } else {
        ipcServerRequestRespond(request, false, nullptr);
    }
}

constexpr ipc::Function functions[] = {{"vxaAdminFileSystemStats", vxa_admin::mayWait<vxaAdmin___FileSystemStats>}};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___FileSystemStatsIpc, registered);
