#pragma once

#include <ipc/ipc_controllable_session.h>

#include <pb/pb_signal.h>

#include "base/key_store.hpp"

struct IpcControllableSession : pb::Object<IpcControllableSession> {
    const Ref<PbIdentifier> identifier;
    const Ref<IpcServerSession> serverSession;
    const Ref<PbSignal> end = pbSignalCreate();
    ipc::KeyStore keys{};
};
