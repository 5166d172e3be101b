/// A shortage of descriptors, which deleting configuration from the kernel must outlast.
#pragma once

#include <sys/resource.h>

namespace test {

/// Leaves the process no descriptor to open for as long as it lives.
class DescriptorShortage {
public:
    DescriptorShortage() {
        getrlimit(RLIMIT_NOFILE, &limit_);
        const rlimit none = {0, limit_.rlim_max};
        setrlimit(RLIMIT_NOFILE, &none);
    }
    DescriptorShortage(const DescriptorShortage&) = delete;
    DescriptorShortage& operator=(const DescriptorShortage&) = delete;
    ~DescriptorShortage() { setrlimit(RLIMIT_NOFILE, &limit_); }

private:
    rlimit limit_;
};

}  // namespace test
