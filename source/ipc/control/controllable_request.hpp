#pragma once

#include <ipc/ipc_controllable_request.h>

#include <ipc/ipc_server_request.h>
#include <pb/cxx/object.hpp>

struct IpcControllableRequest : pb::Object<IpcControllableRequest> {
    const Ref<IpcControllableSession> session;
    const Ref<IpcServerRequest> carrier;
    const Ref<PbString> name;
    const Ref<PbBuffer> payload;
};
