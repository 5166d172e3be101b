#pragma once

#include <pb/cxx/object.hpp>

namespace ipc {

/// The base of a public class whose implementation is also held by others, such as its own process. The handle makes
/// the implementation from its arguments and starts it, and halts it when the last user lets go.
template <class T, class Imp>
struct Handle : pb::Object<T> {
    template <class... Args>
    explicit Handle(Args&&... args) : imp(pb::make<Imp>(std::forward<Args>(args)...)) {
        imp->start();
    }
    ~Handle() { imp->halt(); }

    const Ref<Imp> imp;
};

template <class T, class Imp>
Imp& impOf(Handle<T, Imp>* handle) {
    PB_ASSERT(handle);
    return *handle->imp;
}

}  // namespace ipc
