#include "execute/job.hpp"

namespace vxa_admin {

void Job::queueOutput(Ref<PbString> line) {
    const pb::LockGuard guard(&outputLock_);
    output_.push_back(std::move(line));
    pbAlertSet(outputAlert_);
}

Ref<PbString> Job::takeOutput() {
    const pb::LockGuard guard(&outputLock_);
    if (output_.empty()) {
        return nullptr;
    }
    Ref line = std::move(output_.front());
    output_.pop_front();
    if (output_.empty()) {
        pbAlertUnset(outputAlert_);
    }
    return line;
}

}  // namespace vxa_admin
