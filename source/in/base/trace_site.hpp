#pragma once

#include <unix/unix.h>
#include <tr/cxx/stream.hpp>

namespace in {

/// Where a step that TCP and UDP share reports its failure: on its caller's stream, under its caller's name.
struct TraceSite {
    const tr::Stream& trace;
    const char* function;

    void failure(const char* text) const { trace.failure("[%lc()] %lc", function, text); }

    template <class First, class... Args>
    void failure(pb::Format<First, Args...> format, First&& first, Args&&... args) const {
        trace.failure("[%lc()] %s", function,
                      pb::format(format, std::forward<First>(first), std::forward<Args>(args)...));
    }

    /// For a system call that has just set errno.
    void callFailed(const char* call) const { failure("%lc(): -1, error: %~s", call, unixErrorErrnoToString()); }
};

}  // namespace in
