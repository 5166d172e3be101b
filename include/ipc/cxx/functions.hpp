/// Offering IPC functions from a module:
///
///     void setHostname(PbObj*, IpcServerRequest* request) {
///         const Ref name = pb::readText(ipc::payloadStore(request), "newHostname");
///         ...
///         ipc::respond(request, answer);
///     }
///
///     constexpr ipc::Function functions[] = {{"vxaAdminHostname", hostname}, {"vxaAdminSetHostname", setHostname}};
///     constinit ipc::FunctionSet registered{functions};
///     PB_DEFINE_COMPONENT(vxaAdmin___HostnameIpc, registered);
#pragma once

#include <ipc/ipc_function.h>
#include <pb/pb_store_legacy.h>
#include <pb/pb_string.h>
#include <pb/cxx/component.hpp>

namespace ipc {

struct Function {
    const char* name;
    IpcFunctionFunc handler;
    int64_t flags = 0;  ///< `IPC___FUNCTION_FLAG_` values
};

/// The component that offers a table of functions from `start` to `stop`.
template <size_t count>
class FunctionSet {
public:
    constexpr explicit FunctionSet(const Function (&functions)[count]) : functions_(functions) {}

    /// A running handler keeps the closure alive, even past `stop`.
    void start(PbObj* closure = nullptr) {
        for (size_t index = 0; index < count; ++index) {
            const Function& function = functions_[index];
            handles_[index] = ipc___FunctionCreateWithFlags(Ref(pbStringCreateFromCstr(function.name, -1)),
                                                            function.handler, closure, function.flags);
        }
    }

    void stop() {
        for (pb::Global<IpcFunction>& handle : handles_) {
            handle = nullptr;
        }
    }

private:
    const Function* functions_;
    pb::Global<IpcFunction> handles_[count];
};

/// Null unless the payload is exactly one store.
inline Ref<PbStore> payloadStore(IpcServerRequest* request) {
    return pbStoreLegacyBinaryTryDecodeFromBuffer(Ref(ipcServerRequestPayload(request)));
}

/// For a payload that is a sequence of values.
inline Ref<PbDecoder> payloadDecoder(IpcServerRequest* request) {
    return pbDecoderCreate(Ref(ipcServerRequestPayload(request)));
}

/// Answers success, with one store as the payload.
inline void respond(IpcServerRequest* request, const Ref<PbStore>& answer) {
    ipcServerRequestRespond(request, true, Ref(pbStoreLegacyBinaryEncodeToBuffer(answer)));
}

/// Answers success, with what has been encoded as the payload.
inline void respond(IpcServerRequest* request, const Ref<PbEncoder>& answer) {
    ipcServerRequestRespond(request, true, Ref(pbEncoderBuffer(answer)));
}

}  // namespace ipc
