#include "execute/job.hpp"

#include <pb/pb_string.h>

namespace vxa_admin {

int64_t heldSize(PbString* line) {
    constexpr int64_t stringSize = 128;
    return stringSize + pbStringLength(line) * static_cast<int64_t>(sizeof(PbChar));
}

void Job::queueOutput(Ref<PbString> line) {
    const pb::LockGuard guard(&outputLock_);
    if (dropped_) {
        return;
    }
    held_ += heldSize(line);
    output_.push_back(std::move(line));
    pbAlertSet(outputAlert_);
    if (held_ >= maxHeld_) {
        pbAlertUnset(roomAlert_);
    }
}

Ref<PbString> Job::takeOutput() {
    const pb::LockGuard guard(&outputLock_);
    if (output_.empty()) {
        return nullptr;
    }
    Ref line = std::move(output_.front());
    output_.pop_front();
    const bool wasFull = held_ >= maxHeld_;
    held_ -= heldSize(line);
    if (output_.empty()) {
        pbAlertUnset(outputAlert_);
    }
    if (wasFull && held_ < maxHeld_) {
        pbAlertSet(roomAlert_);
    }
    return line;
}

void Job::dropOutput() {
    std::deque<Ref<PbString>> dropped;  // released outside the lock
    pb::LockGuard guard(&outputLock_);
    dropped_ = true;
    dropped.swap(output_);
    held_ = 0;
    pbAlertUnset(outputAlert_);
    pbAlertSet(roomAlert_);
    guard.leave();
}

}  // namespace vxa_admin
