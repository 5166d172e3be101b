#pragma once

#include <pb/cxx/scope.hpp>

#include <sys/epoll.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

/// Runs a program from the PATH and gives its standard output. The test fails unless it exits with 0.
std::string outputOf(std::vector<std::string> arguments);

/// A program from the PATH that runs beside the test until the scope ends, which kills it. Its pipes are open from
/// the start, so that the test can talk to it even while it has no descriptor to spare.
class Companion {
public:
    explicit Companion(std::vector<std::string> arguments);
    Companion(const Companion&) = delete;
    Companion& operator=(const Companion&) = delete;
    ~Companion();

    /// To its standard input.
    void write(std::string_view text);
    /// The next line of its standard output, without the line feed; nothing if none comes by the deadline.
    std::optional<std::string> readLine(std::chrono::steady_clock::time_point deadline);

private:
    /// False at the end of the output or the deadline.
    bool readMore(std::chrono::steady_clock::time_point deadline);

    pb::Descriptor input_;
    pb::Descriptor output_;
    /// Unlike `poll`, `epoll_wait` serves when the process may have no descriptors at all.
    const pb::Descriptor outputReady_{epoll_create1(EPOLL_CLOEXEC)};
    pid_t child_ = -1;
    std::string unread_;
};

}  // namespace test
