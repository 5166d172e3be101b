#include "execute/job.hpp"

#include <pb/pb_string.h>

namespace vxa_admin {

Job::~Job() {
    bound_->giveBack(held_);
}

void Job::queueOutput(Ref<PbString> line) {
    const int64_t size = heldSize(line);
    const pb::LockGuard guard(&outputLock_);
    if (outputDropped_) {
        return;
    }
    held_ += size;
    bound_->take(size);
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
    const int64_t size = heldSize(line);
    held_ -= size;
    bound_->giveBack(size);
    if (output_.empty()) {
        pbAlertUnset(outputAlert_);
    }
    return line;
}

void Job::dropOutput() {
    std::deque<Ref<PbString>> dropped;  // released outside the lock
    pb::LockGuard guard(&outputLock_);
    outputDropped_ = true;
    dropped.swap(output_);
    bound_->giveBack(std::exchange(held_, 0));
    pbAlertUnset(outputAlert_);
    guard.leave();
}

}  // namespace vxa_admin
