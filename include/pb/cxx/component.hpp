/// Components: the parts of a module that hold process-wide state. They start and stop explicitly, in the order of
/// one table, and can start again; nothing happens in static constructors or destructors.
#pragma once

#include <pb/pb_obj.h>

#include <new>
#include <span>

namespace pb {

struct Component {
    void (*startup)();
    void (*shutdown)();
};

inline void startInOrder(std::span<const Component> components) {
    for (const Component& component : components) {
        if (component.startup) {
            component.startup();
        }
    }
}

inline void stopInReverse(std::span<const Component> components) {
    for (size_t index = components.size(); index-- > 0;) {
        if (components[index].shutdown) {
            components[index].shutdown();
        }
    }
}

/// A reference in static data: set by a component's start-up, cleared by its shut-down.
template <class T>
class Global {
public:
    Global& operator=(Ref<T> value) {
        assign(&object_, std::move(value));
        return *this;
    }

    T* get() const { return object_; }
    operator T*() const { return object_; }
    T** slot() { return &object_; }

private:
    T* object_ = nullptr;
};

/// A component's state in static data, which exists from `start` to `stop`.
template <class T>
class State {
public:
    template <class... Args>
    void start(Args&&... args) {
        PB_ASSERT(!state_);
        state_ = new (storage_) T{std::forward<Args>(args)...};
    }

    void stop() {
        (*this)->~T();
        state_ = nullptr;
    }

    explicit operator bool() const { return state_ != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        PB_ASSERT(state_);
        return state_;
    }

private:
    alignas(T) std::byte storage_[sizeof(T)]{};
    T* state_ = nullptr;
};

}  // namespace pb

/// Declares `<name>Startup` and `<name>Shutdown`.
#define PB_DECLARE_COMPONENT(name) \
    void name##Startup();          \
    void name##Shutdown()

/// Defines the two for a component that is one thing with `start` and `stop`: a pb::State, an enum or flag table.
#define PB_DEFINE_COMPONENT(name, state) \
    void name##Startup() {               \
        (state).start();                 \
    }                                    \
    void name##Shutdown() {              \
        (state).stop();                  \
    }                                    \
    static_assert(true, "wants a semicolon")

/// A row of a component table.
#define PB_COMPONENT(name)            \
    pb::Component {                   \
        name##Startup, name##Shutdown \
    }
