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

    /// A null value deletes the key. After `releaseAll` nothing is kept: the value goes as the call returns.
    void set(PbObj* key, Ref<PbObj> value) {
        PB_ASSERT(key);
        decltype(values_)::node_type previous;  // goes after the guard, since freeing it may use the session
        const pb::LockGuard guard(&lock_);
        previous = values_.extract(key);
        if (value && !released_) {
            values_.emplace(key, std::move(value));
        }
    }

    /// Lets go of every value, outside the lock, and of every one set later. What the users keep for a session is of
    /// no use after its end, and would otherwise stay for as long as anything holds the session, such as a call that
    /// waits on a command.
    void releaseAll() {
        decltype(values_) released;  // goes after the guard, since freeing the values may use the session
        const pb::LockGuard guard(&lock_);
        released.swap(values_);
        released_ = true;
    }

private:
    pb::Lock lock_;
    std::map<Ref<PbObj>, Ref<PbObj>, pb::ObjectOrder> values_;
    bool released_ = false;
};

}  // namespace ipc
