/// The descriptors of the jobs of remote clients, which clients can make the server keep for as long as they like.
/// Together they stay below half of what the process may open, so that connections, and the server's own work, always
/// find room.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace vxa_admin {

/// Its input, its output, its end and its reader's wake-up.
inline constexpr int64_t descriptorsOfACommand = 4;
/// The working directory, the file, and a shipped resource's directory.
inline constexpr int64_t descriptorsOfAPackage = 3;

/// What one job holds, or may come to hold, of them.
class DescriptorShare {
public:
    /// Nothing if so many more would pass the bound.
    static std::optional<DescriptorShare> tryTake(int64_t count);

    DescriptorShare(DescriptorShare&& other) noexcept : count_(std::exchange(other.count_, 0)) {}
    DescriptorShare& operator=(DescriptorShare&&) = delete;
    ~DescriptorShare();

private:
    explicit DescriptorShare(int64_t count) : count_(count) {}

    int64_t count_;
};

}  // namespace vxa_admin
