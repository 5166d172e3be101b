#include "control/controllable_request.hpp"

#include <pb/pb_buffer.h>

PB_DEFINE_CLASS(IpcControllableRequest, ipcControllableRequest, IPC_CONTROLLABLE_REQUEST);

PB_NEW(IpcControllableSession) ipcControllableRequestSession(IpcControllableRequest* request) {
    PB_ASSERT(request);
    return request->session;
}

PB_NEW(PbString) ipcControllableRequestFunction(IpcControllableRequest* request) {
    PB_ASSERT(request);
    return request->name;
}

PB_NEW(PbBuffer) ipcControllableRequestPayload(IpcControllableRequest* request) {
    PB_ASSERT(request);
    return request->payload;
}

int64_t ipcControllableRequestPayloadLength(IpcControllableRequest* request) {
    PB_ASSERT(request);
    return pbBufferLength(request->payload);
}

bool ipcControllableRequestResponded(IpcControllableRequest* request) {
    PB_ASSERT(request);
    return ipcServerRequestResponded(request->carrier);
}

void ipcControllableRequestRespond(IpcControllableRequest* request, bool success, PbBuffer* optionalPayload) {
    PB_ASSERT(request);
    ipcServerRequestRespond(request->carrier, success, optionalPayload);
}
