/// What the tables of functions and of executes have in common.
#pragma once

#include <pb/pb_name.h>
#include <pb/cxx/lock.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <map>
#include <optional>
#include <string>

namespace ipc {

/// A function with its closure, which a copy keeps alive, and the flags that it was registered with.
template <class Func>
struct Callback {
    Func func;
    Ref<PbObj> closure;
    int64_t flags = 0;

    template <class... Args>
    auto operator()(Args&&... args) const {
        return func(closure, std::forward<Args>(args)...);
    }
};

/// Callbacks by camel-case name, for any thread. Callers get copies, and so call them outside the lock.
template <class Func>
class Registry {
public:
    struct Match {
        std::optional<Callback<Func>> callback;
        bool ambiguous = false;
    };

    /// False when the name is taken.
    bool add(PbString* name, Func func, PbObj* closure, int64_t flags = 0) {
        PB_ASSERT_AS(pbNameCamelCaseOk(name, true), "pbNameCamelCaseOk( name, true )");
        PB_ASSERT(func);
        const pb::LockGuard guard(&lock_);
        return callbacks_.try_emplace(std::u32string(pb::chars(name)), Callback<Func>{func, closure, flags}).second;
    }

    void remove(PbString* name) {
        pb::LockGuard guard(&lock_);
        const auto removed = callbacks_.extract(std::u32string(pb::chars(name)));
        guard.leave();  // freeing the closure may run any code
    }

    std::optional<Callback<Func>> find(PbString* name) {
        const pb::LockGuard guard(&lock_);
        const auto found = callbacks_.find(pb::chars(name));
        return found != callbacks_.end() ? std::optional(found->second) : std::nullopt;
    }

    /// The callback of that name, or else the only one whose name starts with it.
    Match findByPrefix(PbString* prefix) {
        const std::u32string_view text = pb::chars(prefix);
        const pb::LockGuard guard(&lock_);
        const auto matches = [&](auto entry) { return entry != callbacks_.end() && entry->first.starts_with(text); };
        const auto first = callbacks_.lower_bound(text);
        if (!matches(first)) {
            return {};
        }
        if (first->first != text && matches(std::next(first))) {
            return {std::nullopt, true};
        }
        return {first->second};
    }

    /// In order.
    Ref<PbVector> names() {
        Ref names = pbVectorCreate();
        const pb::LockGuard guard(&lock_);
        for (const auto& [name, callback] : callbacks_) {
            pbVectorAppendString(names.slot(), pb::string(name));
        }
        return names;
    }

private:
    pb::Lock lock_;
    std::map<std::u32string, Callback<Func>, std::less<>> callbacks_;
};

}  // namespace ipc
