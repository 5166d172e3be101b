/// Scopes that own something other than an object.
#pragma once

#include <pb/pb_mem.h>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <span>
#include <utility>

namespace pb {

/// Runs a function when the scope ends, unless it was dismissed.
template <class Function>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Function function) : function_(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ~ScopeExit() {
        if (armed_) {
            function_();
        }
    }

    void dismiss() { armed_ = false; }

private:
    Function function_;
    bool armed_ = true;
};

/// Holds a lock of any kind until the scope ends or `leave` is called.
template <class Lock, auto enterFunc, auto leaveFunc>
class [[nodiscard]] Guard {
public:
    explicit Guard(Lock* lock) : lock_(lock) { enterFunc(lock_); }
    Guard(const Guard&) = delete;
    ~Guard() { leave(); }

    void leave() {
        if (lock_) {
            leaveFunc(std::exchange(lock_, nullptr));
        }
    }

private:
    Lock* lock_;
};

/// The deleter for a handle of a C library: `std::unique_ptr<DIR, pb::FreeWith<closedir>>`.
template <auto freeFunc>
struct FreeWith {
    template <class T>
    void operator()(T* handle) const {
        freeFunc(handle);
    }
};

/// Owns a file descriptor; a negative one is none.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor_(other.leak()) {}
    ~Descriptor() {
        if (*this) {
            close(descriptor_);
        }
    }

    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }

    explicit operator bool() const { return descriptor_ >= 0; }
    int get() const { return descriptor_; }
    [[nodiscard]] int leak() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_ = -1;
};

/// Writes all of the bytes, through short writes and interruptions; false on an error, with errno set.
inline bool writeAll(int descriptor, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor, bytes.data(), bytes.size()));
        if (count <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(count));
    }
    return true;
}

}  // namespace pb
