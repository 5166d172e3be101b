#pragma once

#include <pb/cxx/lock.hpp>
#include <pb/cxx/object.hpp>

#include <map>

namespace ipc {

/// What the users of a session keep in it, under keys of their own. Any thread may use it.
class KeyStore {
public:
    /// Null for a key that is not set.
    Ref<PbObj> get(PbObj* key) {
        PB_ASSERT(key);
        const pb::LockGuard guard(&lock_);
        const auto found = values_.find(key);
        return found != values_.end() ? found->second : nullptr;
    }

    /// A null value deletes the key.
    void set(PbObj* key, Ref<PbObj> value) {
        PB_ASSERT(key);
        decltype(values_)::node_type previous;  // goes after the guard, since freeing it may use the session
        const pb::LockGuard guard(&lock_);
        previous = values_.extract(key);
        if (value) {
            values_.emplace(key, std::move(value));
        }
    }

private:
    pb::Lock lock_;
    std::map<Ref<PbObj>, Ref<PbObj>, pb::ObjectOrder> values_;
};

}  // namespace ipc
