#pragma once

#include <pb/cxx/lock.hpp>
#include <pb/cxx/string.hpp>

#include <map>

namespace cs {

/// A thread-safe table of objects by name. No object is released under its lock.
template <class T>
class Registry {
public:
    using Entries = std::map<std::string, Ref<T>>;

    /// Returns the entry that had the name before, or null. A null value removes the entry.
    Ref<T> exchange(const std::string& name, Ref<T> value) {
        pb::LockGuard guard(&lock_);
        std::swap(entries_[name], value);
        if (!entries_[name]) {
            entries_.erase(name);
        }
        return value;
    }

    Ref<T> find(const std::string& name) {
        pb::LockGuard guard(&lock_);
        const auto found = entries_.find(name);
        return found == entries_.end() ? nullptr : found->second;
    }

    Entries snapshot() {
        pb::LockGuard guard(&lock_);
        return entries_;
    }

private:
    pb::Lock lock_;
    Entries entries_;
};

}  // namespace cs
