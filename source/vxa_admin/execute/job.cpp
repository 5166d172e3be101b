#include "execute/job.hpp"

#include <pb/pb_string.h>

namespace vxa_admin {

int64_t heldSize(PbString* line) {
    // The string object, whose own room for a short text a longer one leaves unused.
    constexpr int64_t stringSize = 384;
    return stringSize + pbStringLength(line) * static_cast<int64_t>(sizeof(PbChar));
}

void OutputBound::take(int64_t size) {
    const pb::LockGuard guard(&lock_);
    held_ += size;
    if (held_ >= max_) {
        pbAlertUnset(roomAlert_);
    }
}

void OutputBound::giveBack(int64_t size) {
    const pb::LockGuard guard(&lock_);
    const bool wasFull = held_ >= max_;
    held_ -= size;
    if (wasFull && held_ < max_) {
        pbAlertSet(roomAlert_);
    }
}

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
