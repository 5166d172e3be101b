#include "function/job_descriptors.hpp"

#include <sys/resource.h>

#include <tr/cxx/stream.hpp>

#include <algorithm>
#include <atomic>
#include <limits>

namespace vxa_admin {
namespace {

constinit std::atomic<int64_t> taken = 0;

/// Asked each time, since an administrator may change the limit of a running server.
int64_t bound() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    return static_cast<int64_t>(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<int64_t>::max()) / 2);
}

}  // namespace

std::optional<DescriptorShare> DescriptorShare::tryTake(int64_t count) {
    // A share that two takers pass the bound with at once is given to neither.
    const int64_t before = taken.fetch_add(count, std::memory_order_relaxed);
    if (const int64_t limit = bound(); before + count > limit) {
        taken.fetch_sub(count, std::memory_order_relaxed);
        tr::Stream("VXA_ADMIN___JOB_DESCRIPTORS")
            .failure("[vxaAdmin___JobDescriptorsTryTake()] no descriptors left for jobs: %i wanted, %i of %i taken",
                     count, before, limit);
        return std::nullopt;
    }
    return DescriptorShare(count);
}

DescriptorShare::~DescriptorShare() {
    taken.fetch_sub(count_, std::memory_order_relaxed);
}

}  // namespace vxa_admin
