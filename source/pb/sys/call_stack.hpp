#pragma once

#include <execinfo.h>

#include <array>
#include <span>

namespace pb {

/// The return addresses of this thread where the object is made, the innermost first. It lives on the stack.
class CallStack {
public:
    CallStack() : depth_(backtrace(frames_.data(), static_cast<int>(frames_.size()))) {}

    std::span<void* const> frames() const { return {frames_.data(), depth_}; }

private:
    std::array<void*, 4000> frames_;
    size_t depth_;
};

}  // namespace pb
