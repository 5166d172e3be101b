/// The answers that the module's IPC functions have in common. An operation that has failed is still answered with IPC
/// success: its outcome is in the store.
#pragma once

#include <ipc/cxx/functions.hpp>
#include <pb/cxx/store.hpp>

namespace vxa_admin {

/// A store with one entry, or an empty store for a null value.
template <class Value>
void answer(IpcServerRequest* request, const char* key, Value&& value) {
    Ref store = pbStoreCreate();
    pb::put(store, key, std::forward<Value>(value));
    ipc::respond(request, store);
}

/// Sets the text under the key of the request, if it is there and passes the check. Answers "success", and with that
/// "rebootRequired".
inline void setAndAnswer(IpcServerRequest* request, const char* key, bool (*isValid)(PbString* value),
                         bool (*set)(PbString* value, bool* rebootRequired)) {
    const Ref value = pb::readText(ipc::payloadStore(request), key);
    bool rebootRequired = false;
    const bool success = value && isValid(value) && set(value, &rebootRequired);

    Ref store = pbStoreCreate();
    pb::put(store, "success", success);
    if (success) {
        pb::put(store, "rebootRequired", rebootRequired);
    }
    ipc::respond(request, store);
}

}  // namespace vxa_admin
